#pragma once
// The print-format question: the printing form that opens it gets back the
// printout kind ("0" cupom, "1" formulário, "2" orçamento, "3" pedido, ""
// nothing) in its TipoImpressao.

#include "platform/widgets/QelForm.h"

#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

// The part of a printing form (receipt, quote) the question writes to.
class PrintKindTarget {
public:
    QString TipoImpressao;

protected:
    ~PrintKindTarget() = default;
};

class TfrmPergunta : public qel::QelForm {
    Q_OBJECT
public:
    enum class Botao { Cupom, Formulario, Orcamento, Pedido, Cancelar };

    explicit TfrmPergunta(QWidget *parent = nullptr);

    // "VENDA" for a sale's receipt; anything else ("ORCAMENTO") for a quote.
    QString OrigemImpressao;
    // The printing form that opened the dialog; it receives the answer.
    PrintKindTarget *Destino = nullptr;

    // The kind a button gives for an origin: a sale knows only cupom and
    // formulário, so its ORÇAMENTO and PEDIDO print the formulário too.
    static QString TipoDoBotao(Botao botao, const QString &origem);

    // The kind written at the last answer ("" when cancelled).
    QString TipoEscolhido() const { return m_escolhido; }

    QLabel *lblNota;
    QPushButton *btnCupom;
    QPushButton *btnFormulario;
    QPushButton *btnOrcamento;
    QPushButton *btnPedido;
    QPushButton *btnCancelar;
    QAction *actEditarOrcamento;
    QAction *actEditarPedido;

private:
    void responder(Botao botao);
    void editarLayout(const QString &modelo);

    QString m_escolhido;
};

// Edits the layout of the quote ("ORCAMENTO") or order ("PEDIDO") printout;
// installed by the quote printing. Without one the layout entries are off.
using EditorLayoutImpressao = std::function<void(QWidget *parent, const QString &modelo)>;
void DefinirEditorLayoutImpressao(EditorLayoutImpressao editor);

// Created at start-up by the main window.
extern QPointer<TfrmPergunta> frmPergunta;
