#pragma once
// The splash window shown while the program starts.

#include <QWidget>

class QLabel;
class QProgressBar;

class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *parent = nullptr);

    // Moves the progress bar (0 to 100) and paints at once.
    void avancar(int passo);
    int posicao() const;

private:
    QLabel *mgLogoEmpresa;
    QProgressBar *prgrssbrSplash;
};

extern TfrmSplash *frmSplash;
