#pragma once
// The splash window shown while the program starts.

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *parent = nullptr);

    // Moves the progress bar (0 to 100) and paints at once.
    void avancar(int passo);
    int posicao() const;

    // While the first connection keeps waiting on the database: the notice
    // and the "Cancelar" button (Esc too) that gives the attempt up.
    void mostrarEsperaConexao(bool visivel);

    QLabel *lblConexao;
    QPushButton *btnCancelar;

signals:
    void cancelado();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *mgLogoEmpresa;
    QProgressBar *prgrssbrSplash;
};

extern TfrmSplash *frmSplash;

// Closes the splash at once (a message shown next must not stay under it).
void FecharSplash();
