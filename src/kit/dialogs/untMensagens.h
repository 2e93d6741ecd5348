#pragma once
// The choice dialog of the sales counter and the service order: a text, the
// buttons the caller asks for (0 "Orçamento", 1 "Venda", 2 "Cancelar") and a
// picture for the kind of message.

#include "platform/widgets/QelForm.h"

#include <QList>
#include <QPointer>

class QLabel;
class QPushButton;

class TfrmMensagens : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmMensagens(QWidget *parent = nullptr);

    // Shows the dialog modally with only the buttons whose codes are listed;
    // `tipo` picks the picture: "C" warning, "D" deletion, "E" error,
    // "I" information, "P" printer, "Q" question, anything else information.
    // Returns 1 for Orçamento, 2 for Venda, 0 for Cancelar or Esc.
    int MostrarMensagem(const QString &texto, const QList<int> &codigos, const QString &tipo);

    // Prepares the dialog as MostrarMensagem does without showing it.
    void PrepararMensagem(const QString &texto, const QList<int> &codigos, const QString &tipo);

    // The answer of the last showing.
    int Tag = 0;

    QLabel *lblMensagem;
    QLabel *imgCuidado;
    QLabel *imgDeletar;
    QLabel *imgErro;
    QLabel *imgInformacao;
    QLabel *imgPrinter;
    QLabel *imgQuestao;
    QPushButton *btnOrcamento;
    QPushButton *btnVenda;
    QPushButton *btbtnCancelar;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void responder(int resposta);
};

// Kept from start-up to the end of the program by the main window.
extern QPointer<TfrmMensagens> frmMensagens;

// The shared dialog, created (owned by `parent`) when there is none yet.
TfrmMensagens *ObterFrmMensagens(QWidget *parent = nullptr);
