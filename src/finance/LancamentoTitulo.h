#pragma once
// The title editor of either side, on the record kit: the receivable's and
// the payable's editors are this form with their own texts (and the
// payable's fine and instalments). Opened by its list in one of four modes:
// "Incluir", "Alterar", "Excluir" and "Baixar" (the kit's own operation of
// this form: a settlement, then the offer to post it to the cash book).
//
//   financeiro::TfrmLancamentoContaReceber editor(this);
//   if (editor.PrepararOperacao("Baixar", "57") && editor.deveExibir())
//       editor.exec();
//
// The title's arithmetic is TituloRules'; the editor keeps the title as it
// was read and writes what the rules give for it. A settled title ("S") is
// neither edited nor settled again; it may be deleted (its cash rows stay).

#include "finance/TituloRules.h"
#include "kit/cadastro/CadastroBase.h"
#include "kit/cadastro/CampoPesquisa.h"

#include <QLabel>
#include <QTimer>

namespace financeiro {

inline constexpr char kBaixar[] = "Baixar";

// The texts and names in which the two editors differ.
struct TextosTitulo {
    Lado lado;
    QString titulo;            // "Contas a Receber"
    QString nomeCodigo;        // "cmbedtCodigoCliente"
    QString nomeParte;         // "edtNomeCliente"
    QString rotuloParte;       // "Nome do Cliente"
    QString rotuloLancamento;  // "Data Lanç."
    QString grupoPagamento;    // "Recebimento"
    QString nomeGrupoPagamento; // "grpbxRecebimento"
    QString rotuloDataPagamento; // "Data Recebimento"
    QString nomeValorJuros;    // "crrncedtValorJuro"
    QString nomeValorPago;     // "crrncedtValorReceber"
    QString rotuloValorPago;   // "Valor a Receber"
    QString nomeUltimoPagamento; // "dtedtDataUltimoRecebimento"
    QString rotuloUltimoPagamento; // "Data Ultimo Rec."
    QString rotuloTotalPago;   // "Total  Recebido"
    QString aviso;             // "AVISO : Esta conta já foi recebida."
    QString jaPago;            // "Esta conta já foi recebida! Tecle <ENTER>."
    QString informeBaixa;      // "Informe a data de recebimento e o valor da conta! Tecle <ENTER>."
    QString perguntaCaixa;     // "Deseja lançar no CAIXA este recebimento?"
    QList<int> larguras;       // of the party's quick search
};

class LancamentoTitulo : public cadastro::CadastroBase {
    Q_OBJECT
public:
    LancamentoTitulo(const TextosTitulo &textos, QWidget *parent);

    // Sets the mode and loads the title; false, without a message, when an
    // error was raised inside.
    bool PrepararOperacao(const QString &modo, const QString &numero);
    // Interest (and the payable's fine) and the proposed amount.
    void CalcularJuros();
    // The title as it was read (a new title: empty).
    const Titulo &lido() const { return m_lido; }
    Lado lado() const { return m_textos.lado; }

    cadastro::CampoPesquisa *parte;
    qel::MaskEdit *edtDuplicata;
    qel::DateEdit *mskedtDataLancamento;
    qel::UpperCaseEdit *edtDescricao;
    qel::CurrencyEdit *crrncedtValor;
    qel::DateEdit *dtedtDataVencimento;
    qel::UpperCaseEdit *edtDocumento;
    QPlainTextEdit *mmObservacao;
    QWidget *grpbxInformacoes;
    QWidget *grpbxPagamento;
    QWidget *grpbxDetalhe;
    qel::DateEdit *dtedtDataPagamento;
    qel::CurrencyEdit *crrncedtJuros;
    qel::CurrencyEdit *crrncedtMulta = nullptr; // payables only
    qel::CurrencyEdit *crrncedtDesconto;
    qel::CurrencyEdit *crrncedtValorJuros;
    qel::CurrencyEdit *crrncedtValorPago;
    qel::CurrencyEdit *crrncedtDiaAtrazo;
    qel::DateEdit *dtedtDataUltimoPagamento;
    qel::CurrencyEdit *crrncedtValorRestante;
    qel::CurrencyEdit *crrncedtTotalJuros;
    qel::CurrencyEdit *crrncedtTotalPago;
    QLabel *lblAviso;
    QTimer *Timer1;

protected:
    bool operacaoPropria(const QString &operacao) const override;
    void executarOperacao(const QString &operacao) override;
    void aoCarregar() override;
    bool conferir() override;
    void aoGravar(ds::ClientDataSet &dataSet) override;
    void showEvent(QShowEvent *event) override;

    // ---- what the payable's editor adds
    // The fields between the document and the payment group.
    virtual void camposProprios() {}
    // The four fields Incluir and Alterar need, in the order the focus
    // visits the missing ones.
    virtual QList<QWidget *> ordemObrigatorios() const;
    // A settlement stored, before the cash question.
    const TextosTitulo &textos() const { return m_textos; }
    // The payment as typed.
    Pagamento pagamento() const;
    // Leaving the payment date: the days late, charges and amount cleared.
    void sairDataPagamento();
    // Runs `acao` whenever `campo` is left for another control of the form.
    void aoSair(QWidget *campo, std::function<void()> acao);
    void construir();

private:
    void mostrarPagamento(const Titulo &t, bool ultimo);
    void lancarNoCaixa();

    TextosTitulo m_textos;
    Titulo m_lido;
};

} // namespace financeiro
