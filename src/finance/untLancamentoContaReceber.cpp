/*
 * Turns the shared title editor into the one for receivables by handing it a set of texts, widget
 * names and column widths; fields, checks and saving are all left to LancamentoTitulo.
 */
#include "finance/untLancamentoContaReceber.h"

namespace financeiro {

// Static, since the constructor needs the result as an argument for the base class, before this
// object's own part exists. Lado::Receber is the entry that selects the side; the others name or
// size what is displayed.
TextosTitulo TfrmLancamentoContaReceber::textosReceber()
{
    TextosTitulo t;
    t.lado = Lado::Receber;
    t.titulo = QStringLiteral("Contas a Receber");
    t.nomeCodigo = QStringLiteral("cmbedtCodigoCliente");
    t.nomeParte = QStringLiteral("edtNomeCliente");
    t.rotuloParte = QStringLiteral("Nome do Cliente");
    t.rotuloLancamento = QStringLiteral("Data Lanç.");
    t.grupoPagamento = QStringLiteral("Recebimento");
    t.nomeGrupoPagamento = QStringLiteral("grpbxRecebimento");
    t.rotuloDataPagamento = QStringLiteral("Data Recebimento");
    t.nomeValorJuros = QStringLiteral("crrncedtValorJuro");
    t.nomeValorPago = QStringLiteral("crrncedtValorReceber");
    t.rotuloValorPago = QStringLiteral("Valor a Receber");
    t.nomeUltimoPagamento = QStringLiteral("dtedtDataUltimoRecebimento");
    t.rotuloUltimoPagamento = QStringLiteral("Data Ultimo Rec.");
    t.rotuloTotalPago = QStringLiteral("Total  Recebido");
    t.aviso = QStringLiteral("AVISO : Esta conta já foi recebida.");
    t.jaPago = QStringLiteral("Esta conta já foi recebida! Tecle <ENTER>.");
    t.informeBaixa = QStringLiteral("Informe a data de recebimento e o valor da conta! Tecle <ENTER>.");
    t.perguntaCaixa = QStringLiteral("Deseja lançar no CAIXA este recebimento?");
    t.larguras = {100, 400, 200, 150, 100, 100, 0, 0};
    return t;
}

TfrmLancamentoContaReceber::TfrmLancamentoContaReceber(QWidget *parent)
    : LancamentoTitulo(textosReceber(), parent)
{
    setObjectName(QStringLiteral("frmLancamentoContaReceber"));
    // Runs in this body because virtual calls made inside the base constructor would stop at the
    // base class.
    construir();
}

} // namespace financeiro
