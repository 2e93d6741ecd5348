/*
 * Prints one stored quote or order, given its number as text. ImprimirOrcamento sets up a print
 * cycle and hands it a callback; the cycle supplies the kind, imprimirTipo picks the route for it,
 * and the route reports back with true or false. Each route reads the document from the database
 * again, so a repeated printout shows what is stored at that time, and returns false without
 * printing when the number has no rows.
 */
#include "sales/orcamento/untReportImprimeOrcamento.h"

#include "data/untDados.h"
#include "kit/documento/CicloImpressao.h"
#include "kit/impressao/FonteRelatorio.h"
#include "kit/impressao/ModelosRelatorio.h"
#include "platform/textprint/LinePrinter.h"
#include "platform/textprint/TextPrint.h"
#include "platform/widgets/Messages.h"
#include "sales/impressao/CupomTexto.h"
#include "sales/impressao/ReciboVendaRules.h"
#include "sales/orcamento/ImpressaoOrcamento.h"
#include "util/Configuracao.h"
#include "util/untBiblioteca.h"

#include <QWidget>

using namespace vendas;
using qel::report::Report;
using qel::report::ReportData;
using C = Chave;

TfrmReportImprimeOrcamento::TfrmReportImprimeOrcamento(QWidget *parent)
    : QObject(parent)
    , m_parent(parent)
    , m_formulario(layoutOrcamento())
{
}

TfrmReportImprimeOrcamento::~TfrmReportImprimeOrcamento() = default;

QString TfrmReportImprimeOrcamento::ArquivoLayout(const QString &modelo)
{
    if (modelo == QLatin1String("ORCAMENTO"))
        return QStringLiteral("Orcamento.fr3");
    if (modelo == QLatin1String("PEDIDO"))
        return QStringLiteral("Pedido.fr3");
    return QString();
}

void TfrmReportImprimeOrcamento::ImprimirOrcamento(const QString &numero)
{
    // The sales setting decides the sheet of the page form (its "Formulário Razão").
    const bool folhaRazao = Configuracao::texto(C::ImpressoraOrcamentoCupom) == QLatin1String("3");
    documento::CicloImpressao ciclo;
    ciclo.origem = QStringLiteral("ORCAMENTO");
    ciclo.perguntar = Configuracao::flag(C::ImpressoraSelecionaTipoImpressao);
    // A callback instead of a value: this setting is read when the cycle asks for it, while
    // folhaRazao is read once and holds for all the printouts of the call.
    ciclo.tipoConfigurado = [] { return Configuracao::texto(C::ImpressoraOrcamentoAvulsoCupom); };
    ciclo.perguntarDepoisDeImprimir = true;
    documento::executarCiclo(m_parent, *this, ciclo,
                  [&](const QString &tipo) { return imprimirTipo(tipo, numero, folhaRazao); });
}

// Any other kind, an empty one included, prints nothing and returns false. For example "3" leads
// to imprimirModelo with pedido true, which reads through lerPedido and fills Pedido.fr3.
bool TfrmReportImprimeOrcamento::imprimirTipo(const QString &tipo, const QString &numero, bool folhaRazao)
{
    if (tipo == QLatin1String("0"))
        return imprimirTexto(numero);
    if (tipo == QLatin1String("1"))
        return imprimirFormulario(numero, folhaRazao);
    if (tipo == QLatin1String("2"))
        return imprimirModelo(numero, false);
    if (tipo == QLatin1String("3"))
        return imprimirModelo(numero, true);
    return false;
}

bool TfrmReportImprimeOrcamento::imprimirTexto(const QString &numero)
{
    const documento::LinhasImpressao linhas = lerOrcamento(Dados->Conexao, numero, OrdemOrcamento::Texto);
    if (linhas.vazia())
        return false;
    const QString impressora = Configuracao::texto(C::ImpressoraPrintPadrao);
    // Both branches leave their outcome in erro, where empty means success. The comparison is
    // exact, so "lpt1" in small letters is taken as a printer name and goes to the else branch.
    QString erro;
    if (impressora == QLatin1String("LPT1")) {
        qel::textprint::PortMap portas;
        portas.setDevice(impressora, CaminhoPortaImpressora(impressora));
        erro = qel::textprint::writeRaw(impressora, bytesPorta(linhasOrcamentoPorta(linhas), true), portas);
    } else {
        qel::textprint::LinePrintOptions opcoes;
        opcoes.documentName = QStringLiteral("Orçamento %1").arg(numero.trimmed());
        opcoes.printDialog = true;
        opcoes.progress = true;
        erro = qel::textprint::printLines(documentoOrcamento(linhas), impressora, opcoes, m_parent);
    }
    if (!erro.isEmpty()) {
        qel::msg::error(erro, m_parent);
        return false;
    }
    return true;
}

bool TfrmReportImprimeOrcamento::imprimirFormulario(const QString &numero, bool folhaRazao)
{
    documento::LinhasImpressao linhas = lerOrcamento(Dados->Conexao, numero, OrdemOrcamento::Texto);
    if (linhas.vazia())
        return false;
    quebrasParaPagina(linhas);
    // A margin that is not a number counts as none.
    Report relatorio = m_formulario;
    // Only the local copy gets this page; m_formulario keeps its own, so the sheet and margin of
    // one printout do not carry over to the next.
    relatorio.page = ReciboVendaRules::papelFormulario(folhaRazao, Configuracao::decimal(C::ImpressoraMargemSuperior));
    const documento::PrimeiraLinha orcamento(linhas);
    ReportData dados;
    dados.master = &linhas;
    dados.sources.insert(QStringLiteral("Orcamento"), &orcamento);
    // Direct printing returns its own result; the preview counts as success whatever is done in
    // it.
    if (!Configuracao::flag(C::ImpressoraVerRecibo))
        return relatorios::imprimirDireto(relatorio, dados, m_parent);
    relatorios::visualizar(relatorio, dados, m_parent);
    return true;
}

bool TfrmReportImprimeOrcamento::imprimirModelo(const QString &numero, bool pedido)
{
    documento::LinhasImpressao linhas = pedido ? lerPedido(Dados->Conexao, numero)
                                    : lerOrcamento(Dados->Conexao, numero, OrdemOrcamento::Descricao);
    if (linhas.vazia())
        return false;
    quebrasParaPagina(linhas);
    const documento::LinhasImpressao empresa = lerEmpresa(Dados->Conexao);
    QString mensagem;
    const auto relatorio = modelos::carregar(ArquivoLayout(pedido ? QStringLiteral("PEDIDO") : QStringLiteral("ORCAMENTO")),
                                             &mensagem);
    // Reader, file and dataset name change together: an order takes lerPedido, Pedido.fr3 and
    // frxDBDataset2, a quote lerOrcamento, Orcamento.fr3 and frxDBDataset1. The datasets are
    // passed by address, so linhas and empresa have to stay alive until the report is done with
    // them.
    relatorio->addDataset(pedido ? QStringLiteral("frxDBDataset2") : QStringLiteral("frxDBDataset1"), &linhas);
    relatorio->addDataset(QStringLiteral("frxDBDataset3"), &empresa);
    const QString imagem = empresa.vazia() ? QString() : empresa.texto(0, QStringLiteral("IMAGEM_VENDA"));
    // Answers for the name "imagem" in any letter case and leaves other names unanswered. The text
    // is captured by value and is empty when there is no company row.
    relatorio->setValueRequest([imagem](const QString &nome) -> std::optional<QVariant> {
        if (nome.compare(QLatin1String("imagem"), Qt::CaseInsensitive) == 0)
            return imagem;
        return std::nullopt;
    });
    // A message from loading is only a warning: the report is still prepared and previewed.
    if (!mensagem.isEmpty())
        qel::msg::warning(mensagem, m_parent);
    const auto preparado = relatorio->prepare();
    relatorios::visualizar(preparado->report, preparado->data, m_parent);
    return true;
}

void TfrmReportImprimeOrcamento::EditarLayout(const QString &modelo)
{
    // An unknown layout name gives an empty file name, and then no designer opens.
    const QString arquivo = ArquivoLayout(modelo);
    if (!arquivo.isEmpty())
        modelos::editar(arquivo, m_parent);
}

void InstalarEditorLayoutOrcamento()
{
    DefinirEditorLayoutImpressao([](QWidget *parent, const QString &modelo) {
        // A printing form of its own: the one that asked is not touched.
        TfrmReportImprimeOrcamento editor(parent);
        editor.EditarLayout(modelo);
    });
}
