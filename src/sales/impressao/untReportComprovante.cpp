/*
 * Fills a fixed page layout with product rows and named texts, then previews or prints it. The
 * constructor builds the layout once, and each printing works on a copy, so no values of an
 * earlier voucher stay behind in the stored one. The rows become the report's master and feed the
 * detail band; company and buyer data travel as report variables, which the bracketed names in the
 * other bands refer to. A new text on the voucher therefore needs both a bracketed name in
 * layout() and a variable set before printing.
 */
#include "sales/impressao/untReportComprovante.h"

#include "data/untDados.h"
#include "kit/impressao/FonteRelatorio.h"
#include "platform/report/Elementos.h"
#include "sales/impressao/ComprovanteRules.h"
#include "util/Configuracao.h"

#include <QWidget>

using namespace qel::report;
using namespace vendas;

namespace {

// Must change together with the page width and side margins set in layout(), as the cells are
// placed by this width.
constexpr double kLargura = 194; // 210 less 8 mm each side

Report layout()
{
    const double w = kLargura;
    Report r;
    r.title = QStringLiteral("Comprovante de Devolução de Embalagem");
    r.page = Page::custom(210, 140);
    r.page.marginLeft = 8;
    r.page.marginTop = 4;
    r.page.marginRight = 8;
    r.page.marginBottom = 0;

    r.addBand(BandKind::PageHeader, 14, QStringLiteral("Cabecalho"))
        .add(Element::picture(0, 0, 40, 13, QStringLiteral("[Logo]")))
        .add(texto(44, 2, w - 44, 9, QStringLiteral("[EmpRazao]"), 14).middle().bold());

    // Column widths of the product table, shared by its heads and rows.
    const double c1 = 78, c2 = 54, c3 = 26, c4 = w - c1 - c2 - c3;
    // Cells are placed by hand in millimetres from the band's top. The column heads start at 51
    // and are 10 high, which fills the 61 of the band exactly; another line needs a taller band.
    // The last column takes what the others leave: 194 - 78 - 54 - 26 = 36.
    Band &titulo = r.addBand(BandKind::Title, 61, QStringLiteral("Identificacao"));
    Element cabeca = celula(0, 0, w, 7, QStringLiteral("COMPROVANTE DE DEVOLUÇÃO DE EMBALAGEM VAZIA DE AGROTÓXICO E AFIM"), 10)
                         .bold()
                         .alignCenter();
    cabeca.font.italic = true;
    titulo.add(cabeca)
        .add(celula(0, 7, w, 5, QStringLiteral("Identificação do Estabelecimento Comercial")).bold())
        .add(celula(0, 12, 130, 5, QStringLiteral("Nome: [EmpRazao]")))
        .add(celula(130, 12, w - 130, 5, QStringLiteral("CNPJ: [EmpCnpj]")))
        .add(celula(0, 17, 130, 5, QStringLiteral("Endereço: [EmpEndereco]"), 7))
        .add(celula(130, 17, w - 130, 5, QStringLiteral("Registro no IMA: [EmpRegistroIma]")))
        .add(celula(0, 22, w, 5, QStringLiteral("Identificação do Usuário")).bold())
        .add(celula(0, 27, 130, 5, QStringLiteral("Nome: [Comprador]")))
        .add(celula(130, 27, w - 130, 5, QStringLiteral("Doc. Identidade: [Documento]")))
        .add(celula(0, 32, w, 5, QStringLiteral("Endereço: [EnderecoComprador]"), 7))
        .add(celula(0, 37, 97, 5, QStringLiteral("[NotaFiscal]")))
        .add(celula(97, 37, w - 97, 5, QStringLiteral("[Receita]")))
        .add(celula(0, 42, w, 9,
                    QStringLiteral("Produtos vendidos / Embalagens a devolver (marca comercial, tipo de material, "
                                   "capacidade, se Tríplice Lavável ou não)."))
                 .wrap(false))
        .add(celula(0, 51, c1, 10, QStringLiteral("Marca Comercial")).bold().alignCenter())
        .add(celula(c1, 51, c2, 10, QStringLiteral("Embalagem")).bold().alignCenter())
        .add(celula(c1 + c2, 51, c3, 10, QStringLiteral("Quantidade")).bold().alignCenter())
        .add(celula(c1 + c2 + c3, 51, c4, 10, QStringLiteral("Lavável (sim ou não)")).bold().alignCenter().wrap(false));

    // These bracketed names are columns of the master rows, so the sale query and the hand-made
    // list must both supply them under the same names.
    r.addBand(BandKind::Detail, 5, QStringLiteral("Produtos"))
        .add(celula(0, 0, c1, 5, QStringLiteral("[DESCRICAO_PRODUTO]")).alignCenter())
        .add(celula(c1, 0, c2, 5, QStringLiteral("[EMBALAGEM]")).alignCenter())
        .add(celula(c1 + c2, 0, c3, 5, QStringLiteral("[QUANTIDADE]")).format(QStringLiteral("#,0.000")).alignCenter())
        .add(celula(c1 + c2 + c3, 0, c4, 5, QStringLiteral("[LAVAVEL]")).alignCenter());

    r.addBand(BandKind::Summary, 11, QStringLiteral("Mensagem"))
        .add(celula(0, 0, w, 6, QStringLiteral("[EmpMensagem]")).bold().alignCenter().wrap())
        .add(celula(0, 6, w, 5, QStringLiteral("[LocalEntrega]")).bold().alignCenter());
    return r;
}

} // namespace

// Both pointers are only kept, not owned. The item list is read when the voucher is printed, so it
// has to live until then, and it is printed with the rows it holds at that moment.
TfrmReportComprovante::TfrmReportComprovante(QWidget *parent, const ds::ClientDataSet *itensLivres)
    : QObject(parent)
    , m_parent(parent)
    , m_itensLivres(itensLivres)
    , m_layout(layout())
{
}

TfrmReportComprovante::~TfrmReportComprovante() = default;

bool TfrmReportComprovante::ImprimirComprovante(const QString &Numero, const QString &NotaFiscal,
                                                const QString &Receita, const QString &Nome,
                                                const QString &Logradouro, const QString &Bairro, const QString &Cep,
                                                const QString &Estado, const QString &Cidade,
                                                const QString &Documento)
{
    // Both row sources are declared outside the branches because dados.master only points at one
    // of them; it must stay alive until the preview or print call at the end has returned.
    documento::LinhasImpressao itensVenda;
    std::unique_ptr<relatorios::FonteDataSet> itensLivres;
    ReportData dados;
    // A number of blanks alone counts as empty. Once a number is given the hand-made list is not
    // consulted, even if the sale yields no rows.
    if (!Numero.trimmed().isEmpty()) {
        itensVenda = ComprovanteRules::itensVenda(Dados->Conexao, Numero);
        dados.master = &itensVenda;
    } else if (m_itensLivres && m_itensLivres->isActive()) {
        itensLivres = std::make_unique<relatorios::FonteDataSet>(*m_itensLivres);
        dados.master = itensLivres.get();
    }
    // Catches a missing list, a closed list and a source without rows alike. No message is shown
    // here; the caller only gets false.
    if (!dados.master || dados.master->rowCount() == 0)
        return false;

    // The company block comes from the company row itself, whatever became
    // of the list's first row.
    const EmpresaComprovante empresa = ComprovanteRules::empresa(Dados->Conexao);
    Report relatorio = m_layout;
    // The name must be one that stands in brackets in layout(), otherwise the value reaches no
    // cell.
    const auto variavel = [&](const char *nome, const QVariant &valor) {
        relatorio.variables.insert(QLatin1String(nome), valor);
    };
    variavel("EmpRazao", empresa.razao);
    variavel("EmpCnpj", empresa.cnpj);
    variavel("EmpEndereco", empresa.endereco);
    variavel("EmpRegistroIma", empresa.registroIma);
    variavel("EmpMensagem", empresa.mensagem);
    // The label is joined to the value here because the cell holds nothing but the bracketed name;
    // it prints even when the value is empty. The invoice and prescription numbers below work the
    // same way.
    variavel("LocalEntrega", QStringLiteral("Local de Entrega : ") + empresa.localEntrega);
    variavel("Comprador", Nome);
    variavel("EnderecoComprador", ComprovanteRules::enderecoComprador(Logradouro, Bairro, Cep, Cidade, Estado));
    variavel("Documento", Documento);
    variavel("NotaFiscal", QStringLiteral("Nº da Nota Fiscal:  ") + NotaFiscal);
    variavel("Receita", QStringLiteral("Nº da Receita Agronômica:  ") + Receita);
    // A missing or broken logomarca.jpg is left out; the voucher prints.
    variavel("Logo", Configuracao::bytesImagem(QStringLiteral("logomarca.jpg")));

    // Opening the preview counts as success whatever the user does in it; only direct printing
    // hands back a result of its own.
    if (Configuracao::flag(Chave::ImpressoraVerComprovante)) {
        relatorios::visualizar(relatorio, dados, m_parent);
        return true;
    }
    return relatorios::imprimirDireto(relatorio, dados, m_parent);
}
