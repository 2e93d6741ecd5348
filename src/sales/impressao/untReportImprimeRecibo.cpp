/*
 * Prints a stored sale as a receipt in one of several kinds, or prints its item tickets.
 * ImprimirRecibo leaves the choice of the kind to a shared print cycle, which calls back into
 * imprimirTipo, and that passes on to one of three printing methods. Each of these reads its own
 * rows, stops after a message when there are none, and sends page layouts through mostrar; the
 * plain text receipt bypasses it. The layouts are built once in the constructor and copied before
 * values of one printing are set on them. ImprimirFicha stands apart, with its own query.
 */
#include "sales/impressao/untReportImprimeRecibo.h"

#include "data/untDados.h"
#include "kit/documento/CicloImpressao.h"
#include "kit/impressao/FonteRelatorio.h"
#include "platform/textprint/LinePrinter.h"
#include "platform/textprint/TextPrint.h"
#include "platform/widgets/Messages.h"
#include "sales/impressao/CupomTexto.h"
#include "sales/impressao/FichasVenda.h"
#include "sales/impressao/LayoutsRecibo.h"
#include "sales/impressao/ReciboVendaRules.h"
#include "util/Configuracao.h"
#include "util/untBiblioteca.h"

#include <QDate>
#include <QWidget>

using namespace vendas;
using qel::report::Report;
using qel::report::ReportData;
using C = Chave;

namespace {

// Reads the payment code from the first row only, so it is called after semLinhas has made sure
// there is one.
QString pagamento(const documento::LinhasImpressao &linhas, const char *campo)
{
    return ReciboVendaRules::descricaoPagamento(Dados->Conexao, linhas.valor(0, QLatin1String(campo)));
}

} // namespace

TfrmReportImprimeRecibo::TfrmReportImprimeRecibo(QWidget *parent)
    : QObject(parent)
    , m_parent(parent)
    , m_modelo1(layoutFormulario(1))
    , m_modelo2(layoutFormulario(2))
    , m_duplo(layoutDuplo())
    , m_cupom(layoutCupom80())
{
}

TfrmReportImprimeRecibo::~TfrmReportImprimeRecibo() = default;

void TfrmReportImprimeRecibo::ImprimirRecibo(const QString &numero)
{
    // The copy count and the configured kind are read once, before the cycle starts, so they stay
    // the same for whatever the cycle prints.
    const int copias = ReciboVendaRules::empresa(Dados->Conexao).copias;
    const QString configurado = Configuracao::texto(C::ImpressoraOrcamentoCupom);
    documento::CicloImpressao ciclo;
    ciclo.origem = QStringLiteral("VENDA");
    ciclo.perguntar = Configuracao::flag(C::ImpressoraSelecionaTipoImpressao);
    ciclo.tipoConfigurado = [] { return Configuracao::texto(C::ImpressoraOrcamentoCupom); };
    // The callback refers to locals of this method and must not be kept after executarCiclo
    // returns. The sheet follows the setting, not the chosen kind: with "3" configured, a chosen
    // "1" still gets folhaRazao true.
    documento::executarCiclo(m_parent, *this, ciclo, [&](const QString &tipo) {
        return imprimirTipo(tipo, numero, configurado == QLatin1String("3"), copias);
    });
}

bool TfrmReportImprimeRecibo::imprimirTipo(const QString &tipo, const QString &numero, bool folhaRazao, int copias)
{
    if (tipo == QLatin1String("0"))
        return imprimirCupom(numero, copias);
    // Both kinds run the same code; the paper differs by folhaRazao alone.
    if (tipo == QLatin1String("1") || tipo == QLatin1String("3"))
        return imprimirFormulario(numero, folhaRazao, copias);
    if (tipo == QLatin1String("2"))
        return imprimirDuplo(numero, copias);
    // An unknown kind prints nothing and shows no message here.
    return false;
}

// True means there is nothing to print and the user has been told, so the callers just return
// false.
bool TfrmReportImprimeRecibo::semLinhas(const documento::LinhasImpressao &linhas, const QString &numero)
{
    if (!linhas.vazia())
        return false;
    qel::msg::information(
        QStringLiteral("A venda %1 não foi encontrada ou não tem itens para imprimir.").arg(numero.trimmed()), m_parent);
    return true;
}

bool TfrmReportImprimeRecibo::mostrar(const Report &relatorio, const documento::LinhasImpressao &linhas, bool imediato,
                                      const QString &impressora)
{
    // The rows feed the detail band, while the source "Venda" gives the other bands the fields of
    // the first row. The report data holds only the addresses of both, so they must outlive the
    // calls below.
    const documento::PrimeiraLinha venda(linhas);
    ReportData dados;
    dados.master = &linhas;
    dados.sources.insert(QStringLiteral("Venda"), &venda);
    if (imediato)
        return relatorios::imprimirDireto(relatorio, dados, m_parent, impressora, relatorio.copies);
    relatorios::visualizar(relatorio, dados, m_parent);
    return true;
}

// Goes one of three ways: the 80 mm page layout, raw bytes to the port, or text lines to a named
// printer. Only the page layout takes the copy count.
bool TfrmReportImprimeRecibo::imprimirCupom(const QString &numero, int copias)
{
    const documento::LinhasImpressao linhas = ReciboVendaRules::linhasVenda(Dados->Conexao, numero, FormaRecibo::Cupom);
    if (semLinhas(linhas, numero))
        return false;
    const QString forma1 = pagamento(linhas, "COD_PAGAMENTO");
    const QString forma2 = pagamento(linhas, "COD_PAGAMENTO2");
    const QString impressora = Configuracao::texto(C::ImpressoraPrintPadrao);
    if (Configuracao::flag(C::ImpressoraBematech)) {
        // A copy, so that the copy count and payment texts of this sale do not stay in the stored
        // layout.
        Report cupom = m_cupom;
        cupom.copies = copias;
        cupom.variables.insert(QStringLiteral("FormaPag1"), ReciboVendaRules::textoPagamento(forma1));
        cupom.variables.insert(QStringLiteral("FormaPag2"), ReciboVendaRules::textoPagamento(forma2));
        // Always at once, also when receipts are previewed.
        return mostrar(cupom, linhas, true, impressora);
    }
    const DadosCupom dados{&linhas, forma1, forma2, QDate::currentDate()};
    QString erro;
    // The comparison is exact: "lpt1" in lower case is taken as a printer name and goes to the
    // other branch.
    if (impressora == QLatin1String("LPT1")) {
        qel::textprint::PortMap portas;
        portas.setDevice(impressora, CaminhoPortaImpressora(impressora));
        erro = qel::textprint::writeRaw(impressora,
                                        bytesCupomPorta(dados, Configuracao::flag(C::ImpressoraCupomSimples)), portas);
    } else {
        qel::textprint::LinePrintOptions opcoes;
        opcoes.documentName = QStringLiteral("Venda %1").arg(numero.trimmed());
        erro = qel::textprint::printLines(documentoCupom(dados), impressora, opcoes, m_parent);
    }
    // Both text paths report failure as a non-empty text, so one check serves them.
    if (!erro.isEmpty()) {
        qel::msg::error(erro, m_parent);
        return false;
    }
    return true;
}

bool TfrmReportImprimeRecibo::imprimirFormulario(const QString &numero, bool folhaRazao, int copias)
{
    documento::LinhasImpressao linhas = ReciboVendaRules::linhasVenda(Dados->Conexao, numero, FormaRecibo::Formulario);
    if (semLinhas(linhas, numero))
        return false;
    // Changes the rows in place, which is why they are not const here; it has to run before they
    // are handed to mostrar.
    ReciboVendaRules::nomeDigitadoNoBalcao(linhas);
    const EmpresaRecibo empresa = ReciboVendaRules::empresa(Dados->Conexao);
    Report relatorio = ReciboVendaRules::modelo2(empresa.modelo) ? m_modelo2 : m_modelo1;
    // The page is set anew on each printing, since the sheet and the top margin depend on the
    // settings.
    relatorio.page = ReciboVendaRules::papelFormulario(folhaRazao, Configuracao::decimal(C::ImpressoraMargemSuperior));
    relatorio.copies = copias;
    relatorio.variables.insert(QStringLiteral("Titulo"),
                               ReciboVendaRules::titulo(linhas.texto(0, QStringLiteral("STATUS"))));
    relatorio.variables.insert(QStringLiteral("FormaPag"), ReciboVendaRules::pagamentoFormulario(
                                                               pagamento(linhas, "COD_PAGAMENTO"),
                                                               pagamento(linhas, "COD_PAGAMENTO2")));
    // The instalment lines are joined with line breaks because the layout takes them as a single
    // variable.
    relatorio.variables.insert(
        QStringLiteral("Parcelas"),
        ReciboVendaRules::linhasParcelas(Dados->Conexao, linhas.valor(0, QStringLiteral("ID_CONTROLE")).toInt())
            .join(u'\n'));
    // A logo that cannot be read is left out; the receipt prints all the same.
    relatorio.variables.insert(QStringLiteral("Logo"), Configuracao::bytesImagem(empresa.imagem));
    // The setting asks for a preview, while mostrar wants to know whether to print at once, hence
    // the negation.
    return mostrar(relatorio, linhas, !Configuracao::flag(C::ImpressoraVerRecibo));
}

bool TfrmReportImprimeRecibo::imprimirDuplo(const QString &numero, int copias)
{
    const documento::LinhasImpressao linhas = ReciboVendaRules::linhasVenda(Dados->Conexao, numero, FormaRecibo::Duplo);
    if (semLinhas(linhas, numero))
        return false;
    // Copied only to set the copy count; this layout gets no variables and lives on the sale's
    // rows.
    Report relatorio = m_duplo;
    relatorio.copies = copias;
    return mostrar(relatorio, linhas, !Configuracao::flag(C::ImpressoraVerRecibo));
}

bool TfrmReportImprimeRecibo::ImprimirFicha(const QString &numero)
{
    // A text that yields no document number ends here, before the database is touched.
    const std::optional<int> venda = documento::numeroDocumento(numero);
    if (!venda)
        return false;
    const documento::LinhasImpressao linhas = documento::LinhasImpressao::ler(
        Dados->Conexao,
        QStringLiteral("SELECT ID_CONTROLE, QUANTIDADE, VALOR_UNITARIO, DESCRICAO_PROD FROM ITEM_VENDA "
                       "WHERE ID_CONTROLE = :NUMERO AND IMP_INTERNA IS NULL ORDER BY DESCRICAO_PROD"),
        {{QStringLiteral("NUMERO"), *venda}});
    // No rows is success, not failure: a sale whose items all have IMP_INTERNA filled returns true
    // without printing.
    if (linhas.vazia())
        return true;
    // The values are matched by position: description, unit price, quantity. The last two are both
    // numbers, so swapping them could pass the compiler unnoticed.
    QList<ItemFicha> itens;
    for (int i = 0; i < linhas.rowCount(); ++i)
        itens.append({linhas.texto(i, QStringLiteral("DESCRICAO_PROD")), linhas.numero(i, QStringLiteral("VALOR_UNITARIO")),
                      linhas.numero(i, QStringLiteral("QUANTIDADE"))});
    const documento::LinhasImpressao empresa =
        documento::LinhasImpressao::ler(Dados->Conexao, QStringLiteral("SELECT FIRST 1 FANTASIA FROM DADOSEMPRESA"));
    // Without a company row the tickets still print, with an empty name.
    const QString fantasia = empresa.vazia() ? QString() : empresa.texto(0, QStringLiteral("FANTASIA"));
    const QString erro =
        imprimirFichas(itens, fantasia, Configuracao::texto(C::ImpressoraImpFicha), QDateTime::currentDateTime());
    if (!erro.isEmpty()) {
        qel::msg::error(erro, m_parent);
        return false;
    }
    return true;
}
