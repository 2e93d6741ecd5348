// The built-in layouts of the shop's templates. They print every dataset and
// variable their printout is given, plainly; the shop restyles them in the
// designer and the saved file takes over.

#include "platform/report/Elementos.h"
#include "platform/report/template/Template.h"

#include <QString>

#include <algorithm>

using namespace qel::report;

namespace modelos {

namespace {

constexpr double kCorpo = 9; // the text size of these layouts

// A cell for numbers: right aligned, with two decimals unless the caller gives a format. It starts
// at the common text size, which a caller may change on the returned element.
Element valor(double x, double y, double w, double h, const QString &text, const QString &format = QStringLiteral("#,##0.00"))
{
    Element e = texto(x, y, w, h, text, kCorpo);
    e.displayFormat = format;
    e.align = Align::Right;
    return e;
}

// The width between the margins, from which the layouts place their right-hand parts. It is taken
// from the page as it stands at the call, so orientation and margins have to be set first. A page
// 210 wide with margins of 10 gives 190.
double largura(const Template &t)
{
    const Page &p = t.report.page;
    return p.size().width() - p.marginLeft - p.marginRight;
}

// Adds a band and returns a reference into the report's list. Adding another band may move that
// list, so a band has to be filled before the next call. Bands that read no rows leave `dataset`
// empty.
Band &banda(Template &t, BandKind kind, double height, const QString &name = {}, const QString &dataset = {})
{
    Band &b = t.report.addBand(kind, height, name);
    b.dataSource = dataset;
    return b;
}

// The page header of the listings: page number and printing time at the
// right, the title on its own line below them, then the subtitle lines.
void cabecalho(Template &t, const QString &titulo, const QStringList &subtitulos, const QString &empresa)
{
    const double w = largura(t);
    // The title ends at 14.5 and the subtitles follow, 5 each. Two subtitles give a height of 26:
    // they end at 24.5 and the rule lies at 25.5.
    Band &b = banda(t, BandKind::PageHeader, 16 + 5 * subtitulos.size());
    if (!empresa.isEmpty())
        b.add(negrito(0, 0, std::min(w * 0.6, w - 62), 5, empresa, 10));
    b.add(texto(w - 60, 0, 60, 4, QStringLiteral("Página [Page] de [Pages]"), 8).alignRight());
    b.add(texto(w - 60, 4, 60, 4, QStringLiteral("Emitido em [Date] [Time]"), 8).alignRight());
    b.add(negrito(0, 8.5, w, 6, titulo, 12).alignCenter());
    double y = 14.5;
    for (const QString &linha : subtitulos) {
        b.add(texto(0, y, w, 5, linha, kCorpo).alignCenter());
        y += 5;
    }
    b.add(Element::line(0, b.height - 0.5, w, b.height - 0.5, 0.4));
}

// The lists below fill this by position, so the order of the fields matters. `texto` is a template
// with brackets, while `soma` is a bare field name. `largura` is a share of the page and not a
// fixed measure, because lista scales it.
struct Coluna {
    QString titulo;
    QString texto;
    double largura;
    QString formato = {};
    Align alinhamento = Align::Left;
    QString soma = {}; // field summed in the group footer and the summary
};

// `chave` is a template whose value tells one group from the next, and `cabecalho` is what the
// reader sees. A group that gives just these two gets the default footer label.
struct Grupo {
    QString chave;
    QString cabecalho;
    QString rodape = QStringLiteral("Total do grupo:");
};

// A listing: column heads, one line per row, sums per group and at the end.
Template lista(const QString &titulo, const QStringList &subtitulos, const QString &empresa, const QString &conjunto,
               QList<Coluna> colunas, bool paisagem = false, const std::optional<Grupo> &grupo = std::nullopt,
               const QString &contagem = QStringLiteral("Registros:"))
{
    Template t = Template::empty();
    t.report.title = titulo;
    // Orientation comes before largura(t), because all positions below depend on the width of the
    // page as turned.
    t.report.page.landscape = paisagem;
    const double w = largura(t);
    // Widths are scaled so that the columns fill the page exactly. The columns of resumido add up
    // to 290, so on a page 277 wide a column of 20 becomes about 19.1. An empty list leaves the
    // sum at 0 but has nothing to divide; a list with columns must have a sum above 0. The list is
    // this function's own copy, so the caller's widths stay as they were.
    double soma = 0;
    for (const Coluna &c : colunas)
        soma += c.largura;
    for (Coluna &c : colunas)
        c.largura = c.largura * w / soma;

    cabecalho(t, titulo, subtitulos, empresa);
    Band &heads = banda(t, BandKind::ColumnHeader, 6);
    // 2 mm between columns: a number set right stays apart from a text set
    // left in the next column.
    const double espaco = 2;
    double x = 0;
    for (const Coluna &c : colunas) {
        // The cell is narrowed by the gap while x advances by the full width, so column edges stay
        // where the scaled widths put them. The detail cells and the sums repeat this arithmetic
        // and must change along with it.
        Element e = negrito(x, 0.5, c.largura - espaco, 5, c.titulo, kCorpo);
        e.align = c.alinhamento;
        heads.add(e);
        x += c.largura;
    }
    heads.add(Element::line(0, 5.8, w, 5.8));

    if (grupo) {
        Band &head = banda(t, BandKind::GroupHeader, 6);
        head.groupKey = grupo->chave;
        head.add(negrito(0, 0.5, w, 5, grupo->cabecalho, kCorpo));
    }
    // The band that reads the rows: one line per row of `conjunto`. The name passed here has to be
    // the dataset name under which the printout supplies its rows.
    Band &detail = banda(t, BandKind::Detail, 5, QStringLiteral("Dados"), conjunto);
    x = 0;
    for (const Coluna &c : colunas) {
        Element e = texto(x, 0, c.largura - espaco, 5, c.texto, kCorpo);
        e.displayFormat = c.formato;
        e.align = c.alinhamento;
        detail.add(e);
        x += c.largura;
    }

    // Registers a sum for each column that names a field in `soma` and prints it beneath that
    // column. The prefix keeps the two levels apart: TOTAL becomes Grupo_TOTAL in the group footer
    // and Total_TOTAL in the summary. `at` advances for columns without a sum too, or the later
    // sums would slide to the left.
    const auto somas = [&](Band &band, const QString &prefixo, AggregateReset reset) {
        double at = 0;
        for (const Coluna &c : colunas) {
            if (!c.soma.isEmpty()) {
                const QString nome = prefixo + c.soma;
                t.report.addAggregate(nome, AggregateFunction::Sum, c.soma, reset, 0);
                Element e = negrito(at, 0.8, c.largura - espaco, 5, QStringLiteral("[%1]").arg(nome), kCorpo);
                // A sum takes its column's format, or two decimals when the column has none, and
                // is set right whatever the column's own alignment.
                e.displayFormat = c.formato.isEmpty() ? QStringLiteral("#,##0.00") : c.formato;
                e.align = Align::Right;
                band.add(e);
            }
            at += c.largura;
        }
    };
    if (grupo) {
        Band &foot = banda(t, BandKind::GroupFooter, 7);
        foot.add(Element::line(0, 0.4, w, 0.4));
        // The label and the sums stand on the same line. A summed column therefore has to begin
        // beyond the label's 60 mm, or beyond 80 mm in the summary, to stay clear of it.
        foot.add(negrito(0, 0.8, 60, 5, grupo->rodape, kCorpo));
        somas(foot, QStringLiteral("Grupo_"), AggregateReset::Group);
    }
    Band &summary = banda(t, BandKind::Summary, 12);
    summary.add(Element::line(0, 0.5, w, 0.5, 0.4));
    // Both markers are filled in one step, so a percent sign in the label is not taken for a
    // marker. The result reads like "Registros: [COUNT(frxDBResumido)]", and the engine works out
    // the count when it prints.
    summary.add(negrito(0, 1, 80, 5, QStringLiteral("%1 [COUNT(%2)]").arg(contagem, conjunto), kCorpo));
    somas(summary, QStringLiteral("Total_"), AggregateReset::Report);
    return t;
}

// These texts, like the formats further down, are built when the program starts. Code that runs
// during the start-up of another source file must not ask for a layout, because they may still be
// empty then.
const QString kSubtitulosOS[] = {QStringLiteral("[PERIODO]"), QStringLiteral("[FUNCIONARIO]  [STATUS]")};

// The frame shared by the service order listings: title, company and the first two subtitles come
// from variables of the printout. A non-empty `extra` becomes a third subtitle, which raises the
// page header from 26 to 31.
Template ordemServicoLista(const QString &conjunto, QList<Coluna> colunas, bool paisagem,
                           const std::optional<Grupo> &grupo = std::nullopt, const QString &extra = {})
{
    QStringList subtitulos(std::begin(kSubtitulosOS), std::end(kSubtitulosOS));
    if (!extra.isEmpty())
        subtitulos << extra;
    return lista(QStringLiteral("[TITULO]"), subtitulos, QStringLiteral("[FANTASIA]"), conjunto, std::move(colunas),
                 paisagem, grupo);
}

const QString kMoeda = QStringLiteral("#,##0.00");
const QString kQuantidade = QStringLiteral("#,##0.###");

// Twelve columns, hence the landscape page. The headings and templates are plain literals that
// QString reads as UTF-8, so this file has to stay in that encoding for the accents to come out
// right.
Template resumido()
{
    return ordemServicoLista(QStringLiteral("frxDBResumido"),
                             {{"Tipo", "[TIPO]", 12}, {"Número", "[NUMOS]", 16, {}, Align::Right},
                              {"Emissão", "[DATAEMISSAO]", 20}, {"Entrega", "[DATAENTREGA]", 20},
                              {"Cliente", "[NOME_CLI]", 55}, {"Equipamento", "[DESCRICAO]", 35},
                              {"Modelo", "[MODELO]", 30}, {"Serviços", "[SERVICO]", 20, kMoeda, Align::Right, "SERVICO"},
                              {"Produtos", "[TOTAL_PRODUTO]", 20, kMoeda, Align::Right, "TOTAL_PRODUTO"},
                              {"Terceiros", "[TERCEIRO]", 20, kMoeda, Align::Right, "TERCEIRO"},
                              {"Desconto", "[DESCONTO]", 20, kMoeda, Align::Right, "DESCONTO"},
                              {"Total", "[TOTAL]", 22, kMoeda, Align::Right, "TOTAL"}},
                             true, std::nullopt, QStringLiteral("Ordem: [ORDEM]"));
}

// One group per order, with its items as rows. The key joins type and number so that equal numbers
// of different types do not run together: "A 15" and "B 15" are two groups. Only the item total is
// summed, because the order's own amounts belong to the header and would be counted again on each
// item.
Template detalhado()
{
    Template t = ordemServicoLista(
        QStringLiteral("frxDBDetalhado"),
        {{"Tipo", "[TIPO_1]", 10}, {"Serv.", "[TIPO_PRODUTO]", 10}, {"Código", "[PRODUTO]", 25},
         {"Referência", "[REFERENCIA]", 30}, {"Descrição", "[DESCPRODUTO]", 60}, {"Unid.", "[UNIDADE]", 12},
         {"Quant.", "[QUANT]", 18, kQuantidade, Align::Right}, {"Valor", "[VALOR]", 22, kMoeda, Align::Right},
         {"Total Item", "[TOTAL_ITEM]", 24, kMoeda, Align::Right, "TOTAL_ITEM"}, {"Funcionário", "[NOME_FUNCIONARIO]", 40}},
        true,
        Grupo{QStringLiteral("[TIPO] [NUMOS]"),
              QStringLiteral("[TIPO] Nº [NUMOS] - Emissão: [DATAEMISSAO] - Entrega: [DATAENTREGA] - [NOME_CLI] "
                             "[TELEFO_CLI] [CELULAR_CLI] - Responsável: [RESPONSAVEL]"),
              QStringLiteral("Total dos itens:")});
    // The order's vehicle, travel and totals under its first line.
    for (Band &b : t.report.bands) {
        // lista returns the finished template and not its bands, so the group header is looked up
        // by kind. It makes just one such band, and no band is added inside this loop, which keeps
        // the references valid.
        if (b.kind != BandKind::GroupHeader)
            continue;
        const double w = largura(t);
        // Room for three lines in place of one: the heading ends at 5.5, the next line at 10.5 and
        // the last at 15.5.
        b.height = 16;
        b.add(texto(0, 5.5, w, 5,
                    QStringLiteral("Equipamento: [DESCRICAO] [MODELO] - Cor: [COR] - KM: [KM] - Locomoção: [LOCOMOCAO] "
                                   "[KM_LOCOMOCAO] km [VALOR_LOCOMOCAO|#,##0.00]"),
                    kCorpo));
        // Here several amounts share one text, so the format is written inside the brackets after
        // the bar. A format set on the element could not treat them one by one.
        b.add(texto(0, 10.5, w, 5,
                    QStringLiteral("Produtos: [TOTAL_PRODUTO|#,##0.00] - Serviços: [SERVICO|#,##0.00] "
                                   "([SERVICO_1|#,##0.00]) - Terceiros: [TERCEIRO|#,##0.00] - Desconto: "
                                   "[DESCONTO|#,##0.00] - Total: [TOTAL|#,##0.00]"),
                    kCorpo));
    }
    return t;
}

// Lists the same rows in two ways. Grouped, the group name stands in the header and needs no
// column; otherwise it becomes a column of its own and the widths are adjusted for it.
Template produtos(bool agrupado)
{
    QList<Coluna> colunas = {{"Referência", "[REFERENCIA]", 30}, {"Descrição", "[DESCPRODUTO]", 70},
                             {"Produto", "[PRODUTO]", 25}, {"Unid.", "[UNIDADE]", 12},
                             {"Quant.", "[QUANT]", 18, kQuantidade, Align::Right, "QUANT"},
                             {"Valor Unit.", "[VALOR_UNITARIO]", 20, kMoeda, Align::Right},
                             {"Valor Total", "[VALOR_TOTAL]", 22, kMoeda, Align::Right, "VALOR_TOTAL"}};
    if (agrupado)
        return ordemServicoLista(QStringLiteral("frxDBProduto"), colunas, false,
                                 Grupo{QStringLiteral("[GRUPO]"), QStringLiteral("Grupo: [GRUPO]")},
                                 QStringLiteral("Produtos por grupo"));
    // The insertion moves the description from index 1 to index 2, so the next line narrows the
    // description. The widths go from 197 to 207 in all, and lista scales either sum to the page.
    colunas.insert(1, {"Grupo", "[GRUPO]", 25});
    colunas[2].largura = 55;
    return ordemServicoLista(QStringLiteral("frxDBProduto"), colunas, false, std::nullopt, QStringLiteral("Produtos"));
}

// Own and third-party services share the columns and the dataset name, and `quais` changes nothing
// but the subtitle. The printout has to supply the rows that match the file it asks for.
Template servicos(const QString &quais)
{
    return ordemServicoLista(QStringLiteral("frxDBServico"),
                             {{"Referência", "[REFERENCIA]", 30}, {"Descrição", "[DESCPRODUTO]", 80},
                              {"Código", "[PRODUTO]", 25}, {"Unid.", "[UNIDADE]", 12},
                              {"Quant.", "[QUANT]", 18, kQuantidade, Align::Right, "QUANT"},
                              {"Valor Unit.", "[VALOR_UNITARIO]", 20, kMoeda, Align::Right},
                              {"Valor Total", "[VALOR_TOTAL]", 22, kMoeda, Align::Right, "VALOR_TOTAL"}},
                             false, std::nullopt, quais);
}

// Distances are shown in whole units, and their sum takes over the column's format. The sum of the
// values keeps two decimals.
Template locomocao()
{
    return ordemServicoLista(QStringLiteral("frxDBLocacao"),
                             {{"Número", "[NUMOS]", 18, {}, Align::Right}, {"Emissão", "[DATAEMISSAO]", 35},
                              {"Locomoção", "[LOCOMOCAO]", 90},
                              {"KM", "[KM_LOCOMOCAO]", 18, QStringLiteral("#,##0"), Align::Right, "KM_LOCOMOCAO"},
                              {"Valor", "[VALOR_LOCOMOCAO]", 25, kMoeda, Align::Right, "VALOR_LOCOMOCAO"}},
                             false, std::nullopt, QStringLiteral("Locomoção"));
}

// No column here has a sum, so the group footer shows just its label. That label contains
// [Grupo_Servicos], a name lista does not register; it is added once the template is back.
Template servicoCliente()
{
    Template t = lista(QStringLiteral("LISTAGEM DE SERVIÇOS POR CLIENTE"), {QStringLiteral("[PERIODO]")},
                 QStringLiteral("[FANTASIA]"), QStringLiteral("frxDBServicoCliente"),
                 {{"Data", "[DATA]", 22}, {"Referência", "[REF_SERVICO]", 35}, {"Serviço", "[DESCRICAO]", 133}}, false,
                 Grupo{QStringLiteral("[CODIGO_CLI]"),
                       QStringLiteral("[NOME_CLI] - CPF/CNPJ: [CGCCPF_CLI] - Tel.: [TELEFO_CLI] [CELULAR_CLI] - "
                                      "Contato: [CONTATO_CLI]"),
                       QStringLiteral("Serviços do cliente: [Grupo_Servicos]")},
                 QStringLiteral("Serviços:"));
    // The name must match the one in the footer text above. It counts rows and so needs no field,
    // and it starts again with each customer.
    t.report.addAggregate(QStringLiteral("Grupo_Servicos"), AggregateFunction::Count, QString(), AggregateReset::Group, 0);
    return t;
}

// Grouped by the seller's number and not by name, so two sellers with the same name keep separate
// totals. The header prints the name alone.
Template vendasVendedor()
{
    return lista(QStringLiteral("RELATÓRIO DE VENDAS POR VENDEDOR"), {QStringLiteral("[PERIODO]")},
                 QStringLiteral("[FANTASIA]"), QStringLiteral("frxDBVendaVendedor"),
                 {{"Venda", "[ID_CONTROLE]", 18, {}, Align::Right}, {"Data", "[DATA]", 22}, {"Cliente", "[NOME_CLI]", 80},
                  {"Situação", "[STATUS]", 28}, {"Desconto", "[DESCONTO]", 20, kMoeda, Align::Right, "DESCONTO"},
                  {"Total", "[TOTAL_VENDA]", 24, kMoeda, Align::Right, "TOTAL_VENDA"}},
                 false, Grupo{QStringLiteral("[ID_FUNCIONARIO]"), QStringLiteral("Vendedor: [NOME_FUNCIONARIO]"),
                              QStringLiteral("Total do vendedor:")},
                 QStringLiteral("Vendas:"));
}

// The company is passed as an empty text, so cabecalho leaves its line out. No column is summed,
// since stock levels of different products do not add up to anything useful; the summary gives the
// number of products.
Template estoqueMinimo()
{
    return lista(QStringLiteral("RELATÓRIO DE PRODUTOS NO ESTOQUE MÍNIMO"), {QStringLiteral("[PERIODO]")}, QString(),
                 QStringLiteral("frxDBEstoqueMinimo"),
                 {{"Código", "[ID_PRODUTO]", 25}, {"Descrição", "[DESCRICAO_PRODUTO]", 66}, {"Unid.", "[COD_UNIDADE]", 10},
                  {"Referência", "[REFERENCIA]", 25}, {"Est. Mínimo", "[ESTOQUE_MINIMO]", 21, kQuantidade, Align::Right},
                  {"Est. Atual", "[ESTOQUE_CONTABIL]", 21, kQuantidade, Align::Right},
                  {"Preço Venda", "[PRECO_VENDA]", 22, kMoeda, Align::Right}},
                 false, std::nullopt, QStringLiteral("Produtos:"));
}

// One receivable per coupon: the customer's stub on the left, the shop's on the right.
Template carne()
{
    Template t = Template::empty();
    t.report.title = QStringLiteral("Carnê de Pagamento");
    const double w = largura(t);
    // One band per instalment. keepTogether stops a coupon from being split between two pages.
    Band &b = banda(t, BandKind::Detail, 62, QStringLiteral("Parcela"), QStringLiteral("frxDBDataset1"));
    b.keepTogether = true;
    // The stub, a gap of 4 and the shop's part fill the width exactly: on a page 190 wide, 62 + 4
    // + 124.
    const double stub = 62, rest = w - stub - 4;
    b.add(Element::box(0, 1, stub, 56));
    b.add(Element::box(stub + 4, 1, rest, 56));
    b.add(negrito(2, 2, stub - 4, 5, QStringLiteral("CARNÊ - VIA DO CLIENTE"), kCorpo));
    const QStringList stubLines = {QStringLiteral("Pedido: [NUMERO_PEDIDO]"), QStringLiteral("Parcela Nº [PARCELA]"),
                                   QStringLiteral("Vencimento: [DATA_VENCIMENTO]"),
                                   QStringLiteral("Valor: R$ [VALOR|#,##0.00]"), QStringLiteral("Juros :_______"),
                                   QStringLiteral("Documento: [DOCUMENTO]"), QStringLiteral("Data pagamento: ___/___/_____")};
    // Seven lines at steps of 6 start at 9, so the last ends at 50, within the box that closes at
    // 57. A further line would begin at 51 and end at 56, which leaves no room for an eighth and a
    // ninth.
    double y = 9;
    for (const QString &line : stubLines) {
        b.add(texto(2, y, stub - 4, 5, line, kCorpo));
        y += 6;
    }
    // The text starts 2 mm inside the right-hand box, which begins at 66. The second column of
    // fields starts 60 further on, at 128, and ends at 188.
    const double x = stub + 6;
    b.add(negrito(x, 2, rest - 4, 5, QStringLiteral("CARNÊ DE PAGAMENTO - Parcela Nº [PARCELA]"), 10));
    b.add(texto(x, 9, 60, 5, QStringLiteral("Pedido: [NUMERO_PEDIDO]"), kCorpo));
    b.add(texto(x + 60, 9, 60, 5, QStringLiteral("Data da venda: [DATA]"), kCorpo));
    b.add(negrito(x, 15, 60, 5, QStringLiteral("Vencimento: [DATA_VENCIMENTO]"), kCorpo));
    b.add(negrito(x + 60, 15, 60, 5, QStringLiteral("Valor: R$ [VALOR|#,##0.00]"), kCorpo));
    b.add(texto(x, 21, rest - 4, 5, QStringLiteral("Cliente: [NOME_CLI]"), kCorpo));
    b.add(texto(x, 27, rest - 4, 5, QStringLiteral("Endereço: [ENDERE_CLI] - [BAIRRO_CLI] - [CIDADE_CLI]"), kCorpo));
    b.add(texto(x, 33, 60, 5, QStringLiteral("CPF/CNPJ: [CGCCPF_CLI]"), kCorpo));
    b.add(texto(x + 60, 33, 60, 5, QStringLiteral("Tel.: [TELEFO_CLI] [CELULAR_CLI]"), kCorpo));
    // This line may wrap because the amount in words can be long. The next text starts at 49,
    // which leaves space for two lines of 5.
    b.add(texto(x, 39, rest - 4, 5, QStringLiteral("Total da venda: R$ [TOTAL_VENDA|#,##0.00] ([VALOR_EXTENSO])"), kCorpo).wrap());
    b.add(texto(x, 49, rest - 4, 5, QStringLiteral("Documento: [DOCUMENTO]    Juros :_______    Pago em: ___/___/_____"), kCorpo));
    // The cutting line lies below the boxes, which end at 57, and inside the band of 62, so it is
    // repeated under each coupon.
    Element cut = Element::line(0, 60, w, 60, 0.1);
    b.add(cut);
    return t;
}

// Four instalments per record (a page): coupons with two stubs, the sale's
// items and a promissory note.
Template carneLaser()
{
    Template t = Template::empty();
    t.report.title = QStringLiteral("Carnê de Pagamento");
    const double w = largura(t);
    // The whole sheet is a single band, and the parts are stacked by hand: coupons down to 134,
    // items from 138, the note down to 276. Making one part taller pushes the next ones down, and
    // the page must have 277 of usable height.
    Band &b = banda(t, BandKind::Detail, 277, QStringLiteral("Folha"), QStringLiteral("frxDBDataset2"));
    // Coupons start at 0, 34, 68 and 102. The boxes are 32 high, which leaves 2 between them.
    for (int slot = 1; slot <= 4; ++slot) {
        const double y = (slot - 1) * 34;
        const QString s = QString::number(slot);
        // The slot number is part of the field name, so slot 3 reads PARCELA3, VALOR_PARCELA3 and
        // so on. The condition is put on all elements of the coupon, its two boxes included, so an
        // unused slot leaves no empty frame.
        const QString when = QStringLiteral("[PARCELA%1]").arg(s);
        QList<Element> coupon;
        coupon << Element::box(0, y, 60, 32) << Element::box(62, y, w - 62, 32);
        coupon << negrito(2, y + 1, 56, 5, QStringLiteral("Parcela Nº [PARCELA%1]").arg(s), kCorpo);
        coupon << texto(2, y + 7, 56, 5, QStringLiteral("Valor : R$ [VALOR_PARCELA%1|#,##0.00]").arg(s), kCorpo);
        coupon << texto(2, y + 13, 56, 5, QStringLiteral("Juros :_______"), kCorpo);
        coupon << texto(2, y + 19, 56, 5, QStringLiteral("Vencimento : [VENCIMENTO%1]").arg(s), kCorpo);
        coupon << negrito(64, y + 1, 60, 5, QStringLiteral("Parcela Nº [PARCELA%1]").arg(s), kCorpo);
        coupon << texto(126, y + 1, w - 128, 5, QStringLiteral("Vencimento : [VENCIMENTO%1]").arg(s), kCorpo);
        coupon << texto(64, y + 7, w - 66, 5, QStringLiteral("Nome : [NOME_CLI%1]").arg(s), kCorpo);
        coupon << texto(64, y + 13, 60, 5, QStringLiteral("Data : [DATA%1]").arg(s), kCorpo);
        coupon << texto(126, y + 13, w - 128, 5, QStringLiteral("Código de Venda : [COD_VENDA%1]").arg(s), kCorpo);
        coupon << texto(64, y + 19, 60, 5, QStringLiteral("Valor : R$ [VALOR_PARCELA%1|#,##0.00]").arg(s), kCorpo);
        coupon << texto(126, y + 19, w - 128, 5, QStringLiteral("Juros :_______"), kCorpo);
        for (Element &e : coupon) {
            e.printWhen = when; // empty slots of the last record print nothing
            b.add(e);
        }
    }
    double y = 138;
    // Left edges of the item columns. A heading runs to the next edge less 1, so the first is 24
    // wide; the last one runs to the margin.
    const double cols[] = {0, 25, 115, 140, 165};
    const char *heads[] = {"Cód.", "Descrição", "Quant.", "Valor Unit.", "Total Item"};
    for (int c = 0; c < 5; ++c)
        b.add(negrito(cols[c], y, (c < 4 ? cols[c + 1] : w) - cols[c] - 1, 5, QString::fromUtf8(heads[c]), kCorpo));
    b.add(Element::line(0, y + 5, w, y + 5));
    y += 6;
    // Eleven numbered lines of 4.5 starting at 144 end at 193.5. A record that has more items
    // needs another layout, because there is no band that repeats here.
    for (int line = 1; line <= 11; ++line, y += 4.5) {
        const QString n = QString::number(line);
        // The description decides for the whole line, so the numbers of an unused line are left
        // out along with it.
        const QString when = QStringLiteral("[var_descricao%1]").arg(n);
        QList<Element> row = {texto(cols[0], y, 24, 4.5, QStringLiteral("[var_codigo%1]").arg(n), 8),
                              texto(cols[1], y, 89, 4.5, QStringLiteral("[var_descricao%1]").arg(n), 8),
                              valor(cols[2], y, 24, 4.5, QStringLiteral("[var_quantidade%1]").arg(n), kQuantidade),
                              valor(cols[3], y, 24, 4.5, QStringLiteral("[var_unitario%1]").arg(n)),
                              valor(cols[4], y, w - cols[4], 4.5, QStringLiteral("[var_total%1]").arg(n))};
        for (Element &e : row) {
            // valor uses the common size of 9, and 8 is what fits the line height of 4.5; setting
            // it here makes the five cells alike.
            e.font.pointSize = 8;
            e.printWhen = when;
            b.add(e);
        }
    }
    y += 2;
    // The note takes what is left: y is 195.5 by now, so the box is 80.5 high and ends at 276. The
    // signature line ends at 274.5, just inside it.
    b.add(Element::box(0, y, w, 277 - y - 1));
    b.add(negrito(2, y + 1, 90, 5, QStringLiteral("REPÚBLICA FEDERATIVA DO BRASIL"), kCorpo));
    b.add(negrito(w - 70, y + 1, 68, 5, QStringLiteral("PEDIDO"), kCorpo).alignRight());
    b.add(texto(2, y + 8, w - 4, 5, QStringLiteral("Aos : [DIA]   mês : [MES]   De : [ANO]"), kCorpo));
    b.add(negrito(2, y + 14, 90, 5, QStringLiteral("Valor : R$ [VALOR_TOTAL|#,##0.00]"), kCorpo));
    b.add(negrito(100, y + 14, w - 102, 5, QStringLiteral("Vencimento : [VENCIMENTO]"), kCorpo));
    b.add(texto(2, y + 20, w - 4, 10,
                QStringLiteral("pagarei por esta única via de nota promissória a [NOME_EMPRESA], de [CIDADE], "
                               "CNPJ [CNPJ_EMPRESA], Insc. Est. [INCRI_EMPRESA], ou à sua ordem,"), kCorpo)
              .wrap(false));
    b.add(texto(2, y + 31, w - 4, 10, QStringLiteral("A Quantia de : [VALOR_EXTENSO]"), kCorpo).wrap(false));
    b.add(texto(2, y + 42, w - 4, 5, QStringLiteral("Pagável em : [CIDADE]"), kCorpo));
    // The names on the coupons are numbered by slot, so the note takes the customer from the first
    // slot.
    b.add(texto(2, y + 49, w - 4, 5, QStringLiteral("Emitente : [NOME_CLI1]"), kCorpo));
    b.add(texto(2, y + 55, w - 4, 5, QStringLiteral("Endereço : [ENDERE_CLI] - Bairro : [BAIRRO_CLI] - Cidade : [CIDADE_CLI]"), kCorpo));
    b.add(texto(2, y + 61, 90, 5, QStringLiteral("CPF : [CGCCPF_CLI]"), kCorpo));
    b.add(texto(95, y + 61, w - 97, 5, QStringLiteral("RG : [INSCRI_CLI]"), kCorpo));
    b.add(texto(2, y + 67, 90, 5, QStringLiteral("Data de nascimento : [DATA_ANIV]"), kCorpo));
    b.add(texto(95, y + 67, w - 97, 5, QStringLiteral("Data de emissão : [DATA_EMISSAO]"), kCorpo));
    b.add(texto(2, y + 74, w - 4, 5, QStringLiteral("Assinatura : ________________________________________"), kCorpo));
    return t;
}

// Quotes and orders: master rows are the items, the header fields repeat on each.
Template orcamento(bool pedido)
{
    Template t = Template::empty();
    // Quotes and orders read their items from different datasets. The name is used again by the
    // detail band and by the item count in the summary, and the two must agree.
    const QString conjunto = pedido ? QStringLiteral("frxDBDataset2") : QStringLiteral("frxDBDataset1");
    t.report.title = pedido ? QStringLiteral("Pedido") : QStringLiteral("Orçamento");
    const double w = largura(t);
    Band &head = banda(t, BandKind::PageHeader, 26);
    head.add(Element::picture(0, 0, 37, 20, QStringLiteral("[imagem]")));
    // The company's fields are written with their dataset's name, because they come from a
    // different dataset than the items.
    head.add(negrito(40, 0, 100, 5, QStringLiteral("[frxDBDataset3.RAZAO]"), 11));
    head.add(texto(40, 5, 100, 4.5, QStringLiteral("[frxDBDataset3.ENDERECO] - [frxDBDataset3.BAIRRO]"), kCorpo));
    head.add(texto(40, 9.5, 100, 4.5, QStringLiteral("Cep : [frxDBDataset3.CEP] - [frxDBDataset3.CIDADE] - [frxDBDataset3.ESTADO]"), kCorpo));
    head.add(texto(40, 14, 100, 4.5, QStringLiteral("Tel.: [frxDBDataset3.TELEFONE1]  [frxDBDataset3.EMAIL]"), kCorpo));
    head.add(negrito(w - 50, 0, 50, 7, pedido ? QStringLiteral("PEDIDO") : QStringLiteral("ORÇAMENTO"), 14).alignRight());
    head.add(texto(w - 50, 8, 50, 5, QStringLiteral("Página [Page] de [Pages]"), 8).alignRight());
    head.add(Element::line(0, 24, w, 24, 0.4));

    Band &group = banda(t, BandKind::GroupHeader, 29);
    // The rows of one quote share this number, so the customer lines and column heads are printed
    // once for the group and not for each item. The zeros in the number's format pad it to ten
    // digits: 123 becomes 0000000123.
    group.groupKey = QStringLiteral("[ID_ORCAMENTO]");
    group.add(negrito(0, 0, 90, 5, QStringLiteral("Nº: [ID_ORCAMENTO|0000000000]"), kCorpo));
    group.add(texto(w - 60, 0, 60, 5, QStringLiteral("Data : [DATA_ORCAMENTO]"), kCorpo).alignRight());
    group.add(negrito(0, 6, w, 5, QStringLiteral("Cliente : [NOME_CLIENTE]"), kCorpo));
    group.add(texto(0, 11, w * 0.6, 5, QStringLiteral("Endereço : [ENDERECO_CLIENTE]"), kCorpo));
    group.add(texto(w * 0.6, 11, w * 0.4, 5, QStringLiteral("Tel.: [TELEFONE_CLIENTE] [CELULAR_CLIENTE]"), kCorpo));
    group.add(texto(0, 16, w * 0.6, 5, QStringLiteral("CPF/CNPJ : [CPF_CLIENTE]   RG : [IDENTIDADE_CLIENTE]"), kCorpo));
    if (pedido)
        group.add(negrito(w * 0.6, 16, w * 0.4, 5, QStringLiteral("([PED]) Pedido    ([ORCA]) Orçamento"), kCorpo));
    // Column heads below the customer lines; each column as wide as its head
    // and an amount of thousands.
    const double y = 22;
    // The sixth entry is the right margin, so that the last column can be measured like the
    // others. The first column is 92 - 0 - 1 = 91 wide; the last has no gap to leave and gets w -
    // 164, so the page must be wider than 164.
    const double cols[] = {0, 92, 118, 138, 164, w};
    const char *heads[] = {"Descrição do Produto", "Medida", "Quant.", "Valor Unitário", "Valor Total"};
    const auto larguraColuna = [&](int c) { return cols[c + 1] - cols[c] - (c < 4 ? 1 : 0); };
    for (int c = 0; c < 5; ++c) {
        Element e = negrito(cols[c], y + 0.5, larguraColuna(c), 5, QString::fromUtf8(heads[c]), kCorpo);
        // The last three headings are set right to stand over the amounts, which valor also sets
        // right.
        if (c >= 2)
            e.align = Align::Right;
        group.add(e);
    }
    group.add(Element::line(0, y + 5.8, w, y + 5.8));

    Band &detail = banda(t, BandKind::Detail, 5, QStringLiteral("Itens"), conjunto);
    // The cells take their edges and widths from the same table as the headings, so a change to
    // `cols` moves both.
    detail.add(texto(cols[0], 0, larguraColuna(0), 5, QStringLiteral("[DESCRICAO_PROD]"), kCorpo).wrap());
    detail.add(texto(cols[1], 0, larguraColuna(1), 5, QStringLiteral("[DESC_MEDIDA]"), kCorpo));
    detail.add(valor(cols[2], 0, larguraColuna(2), 5, QStringLiteral("[QUANTIDADE]"), QStringLiteral("#,0.000")));
    detail.add(valor(cols[3], 0, larguraColuna(3), 5, QStringLiteral("[VALOR_UNITARIO]"), QStringLiteral("R$ #,0.00")));
    detail.add(valor(cols[4], 0, larguraColuna(4), 5, QStringLiteral("[TOTAL_UNITARIO]"), QStringLiteral("R$ #,0.00")));

    Band &summary = banda(t, BandKind::Summary, 34);
    summary.atBottom = true;
    summary.add(Element::line(0, 0.5, w, 0.5, 0.4));
    // Counts the rows of the dataset chosen at the top, so the number is right for quotes and for
    // orders alike.
    summary.add(texto(0, 2, 80, 5, QStringLiteral("Tot de Itens : [COUNT(%1)]").arg(conjunto), kCorpo));
    summary.add(texto(0, 7, w - 82, 5, QStringLiteral("Validade do Orçamento : [VALIDADE_ORCAMENTO]"), kCorpo));
    summary.add(texto(w - 80, 2, 80, 5, QStringLiteral("Desconto : [DESCONTO_ORCAMENTO|R$ #,0.00]"), kCorpo).alignRight());
    summary.add(negrito(w - 80, 7, 80, 5, QStringLiteral("Valor Total : [TOTAL_ORCAMENTO|R$ #,0.00]"), 10).alignRight());
    summary.add(texto(0, 13, w, 10, QStringLiteral("[MENS_ORCAMENTO]"), kCorpo).wrap());
    // A line of 90 centred on the page: on a width of 190 it runs from 50 to 140. The caption
    // below uses the same edges.
    summary.add(Element::line(w / 2 - 45, 29, w / 2 + 45, 29));
    summary.add(texto(w / 2 - 45, 29.5, 90, 4, QStringLiteral("Assinatura"), 8).alignCenter());
    return t;
}

// A service order: the header row as the master, its three kinds of lines as sub-details.
Template ordemServico(bool segundo)
{
    Template t = Template::empty();
    t.report.title = QStringLiteral("Ordem de Serviço");
    const double w = largura(t);
    Band &page = banda(t, BandKind::PageFooter, 5);
    page.add(texto(0, 0, w, 4, QStringLiteral("Página [Page] de [Pages]"), 7).alignRight());

    // `segundo` leaves out the vehicle line, which takes 6 off the layout. The height of this
    // band, the box around the customer and the offset v below all shrink by that same 6 and have
    // to be changed together.
    Band &head = banda(t, BandKind::Detail, segundo ? 56 : 62, QStringLiteral("Cabecalho"), QStringLiteral("frxDBCabecalho"));
    // The company's picture, else the shop's "VAZIA.JPG"; one that cannot be
    // read is left out.
    head.add(Element::picture(0, 0, 37, 20, QStringLiteral("[IIF(IMAGEM = '', 'VAZIA.JPG', IMAGEM)]")));
    head.add(negrito(40, 0, 100, 5, QStringLiteral("[FANTASIA]"), 11));
    head.add(texto(40, 5, 100, 4.5, QStringLiteral("CNPJ : [CNPJ]   Insc. Est.: [INSC_EST]"), kCorpo));
    // A smaller letter: a whole address with its CEP fits before the title block.
    head.add(texto(40, 9.5, 100, 4.5, QStringLiteral("[ENDERECO] - [BAIRRO] - [CIDADE]/[ESTADO] - [CEP]"), 8));
    head.add(texto(40, 14, 100, 4.5, QStringLiteral("Tel.: [TELEFONE1] [TELEFONE2]   [EMAIL]"), kCorpo));
    head.add(negrito(w - 50, 0, 50, 7, QStringLiteral("ORDEM DE SERVIÇO"), 12).alignRight());
    head.add(negrito(w - 50, 7, 50, 6, QStringLiteral("Nº [NUMOS]"), 12).alignRight());
    head.add(texto(w - 50, 13, 50, 5, QStringLiteral("Data Emissão : [FormatDateTime('dd/mm/yyyy', DATAEMISSAO)]"), kCorpo).alignRight());
    head.add(Element::box(0, 22, w, segundo ? 20 : 26));
    head.add(negrito(2, 23, 80, 5, QStringLiteral("DADOS DO CLIENTE"), kCorpo));
    // The left column stops short of the right one.
    head.add(texto(2, 28, w * 0.6 - 3, 5, QStringLiteral("Cliente : [NOME_CLI]"), kCorpo));
    head.add(texto(w * 0.6, 28, w * 0.4 - 2, 5, QStringLiteral("CNPJ/CPF : [CGCCPF_CLI]"), kCorpo));
    head.add(texto(2, 33, w * 0.6 - 3, 5, QStringLiteral("Endereço : [ENDERE_CLI]"), kCorpo));
    head.add(texto(w * 0.6, 33, w * 0.4 - 2, 5, QStringLiteral("Bairro : [BAIRRO_CLI]"), kCorpo));
    head.add(texto(2, 38, w * 0.6 - 3, 4, QStringLiteral("Cidade : [CIDADE_CLI]   UF: [ESTADO_CLI]   CEP : [CEP_CLI]"), kCorpo));
    head.add(texto(w * 0.6, 38, w * 0.4 - 2, 4, QStringLiteral("Tel.: [TELEFO_CLI] [CELULAR_CLI]"), kCorpo));
    // The lines after the box hang on v, 1 below the box's lower edge: the box ends at 48, or at
    // 42 without the vehicle line. The last of them ends at v + 11, which is 60 or 54, and so
    // stays within the band.
    const double v = segundo ? 43 : 49;
    if (!segundo)
        head.add(texto(2, 43, w - 4, 5, QStringLiteral("Veículo : [DESCRICAO] [MODELO] [MARCA]  Placa: [PLACA]  Cor: [COR]  Ano: [ANOFAB]  KM: [KM]"), kCorpo));
    head.add(texto(0, v + 1, w * 0.6, 5, QStringLiteral("Veículo da Empresa : [NOME_VEICULO_EMPRESA]"), kCorpo));
    head.add(texto(w * 0.6, v + 1, w * 0.4, 5, QStringLiteral("Responsável : [RESPONSAVEL]"), kCorpo));
    head.add(texto(0, v + 6, w, 5, QStringLiteral("Data Entrega : [DATAENTREGA]   Odômetro : [ODOMETRO]"), kCorpo));

    // What differs between the three lists. `unidade` adds the unit column, and `zeros` says
    // whether zero amounts are printed or left blank. The entries are filled by position.
    struct Secao {
        QString conjunto, titulo, total;
        bool unidade, zeros;
    };
    const Secao secoes[] = {
        {QStringLiteral("frxDBProduto"), QStringLiteral("Relação de Produtos"), QStringLiteral("Valor Total dos Produtos : "), true, true},
        {QStringLiteral("frxDBServico"), QStringLiteral("Relação de Serviços"), QStringLiteral("Valor Total dos Serviços : "), false, false},
        {QStringLiteral("frxDBDTerceiro"), QStringLiteral("Relação de Serviço de Terceiros"), QStringLiteral("Valor Total dos Serviços : "), false, false},
    };
    const double cols[] = {0, 30, 125, 140, 160, 175};
    for (const Secao &g : secoes) {
        // Cutting off the first five characters gives the name that ties a section together: its
        // heading, rows, footer and two totals all refer to it. A dataset added to the table needs
        // a prefix of the same length.
        const QString name = g.conjunto.mid(5); // "Produto", "Servico", "DTerceiro"
        Band &top = banda(t, BandKind::SubDetailHeader, 12);
        top.parent = name;
        top.add(negrito(0, 1, w, 5, g.titulo, 10));
        // A list without units keeps an empty heading in that place, so the indexes of the later
        // columns still match `cols`.
        const char *heads[] = {"Referência", "Descrição", g.unidade ? "Unid." : "", "Valor Unit.", "Quant.", "Total"};
        for (int c = 0; c < 6; ++c) {
            Element e = negrito(cols[c], 6.5, (c < 5 ? cols[c + 1] : w) - cols[c] - 1, 5, QString::fromUtf8(heads[c]), kCorpo);
            if (c >= 3)
                e.align = Align::Right;
            top.add(e);
        }
        top.add(Element::line(0, 11.8, w, 11.8));
        // Each band is filled before the next is added: adding moves the list.
        Band &sub = banda(t, BandKind::SubDetail, 5, name, g.conjunto);
        // Appended to a format, this gives for example #,##0.00;;'' whose third part applies to
        // zero and is an empty text. The products keep the plain format and print 0,00.
        const QString zero = g.zeros ? QString() : QStringLiteral(";;''"); // zeros hidden in the service lists
        sub.add(texto(cols[0], 0, 29, 5, QStringLiteral("[REFERENCIA]"), kCorpo));
        sub.add(texto(cols[1], 0, 94, 5, QStringLiteral("[DESCPRODUTO]"), kCorpo).wrap());
        if (g.unidade)
            sub.add(texto(cols[2], 0, 14, 5, QStringLiteral("[UNIDADE]"), kCorpo));
        sub.add(valor(cols[3], 0, 19, 5, QStringLiteral("[VALOR]"), QStringLiteral("#,##0.00") + zero));
        sub.add(valor(cols[4], 0, 14, 5, QStringLiteral("[QUANT]"), QStringLiteral("#,##0.###") + zero));
        sub.add(valor(cols[5], 0, w - cols[5], 5, QStringLiteral("[TOTAL_ITEM]"), QStringLiteral("#,##0.00") + zero));
        Band &foot = banda(t, BandKind::SubDetailFooter, 7);
        foot.parent = name;
        // Appended directly because these totals also carry the name of the band they count, as in
        // ItensProduto and TotalProduto. They start again with each master row, so an order does
        // not inherit the sums of the one before.
        t.report.aggregates.append(Aggregate{QStringLiteral("Itens") + name, AggregateFunction::Count, QString(), name,
                                             AggregateReset::MasterRow, 0});
        t.report.aggregates.append(Aggregate{QStringLiteral("Total") + name, AggregateFunction::Sum,
                                             QStringLiteral("TOTAL_ITEM"), name, AggregateReset::MasterRow, 0});
        foot.add(Element::line(0, 0.5, w, 0.5));
        foot.add(negrito(0, 1, 60, 5, QStringLiteral("Total de Itens : [Itens%1]").arg(name), kCorpo));
        // The arg call binds to the second text alone, before the two are joined, so the label in
        // front is not searched for markers.
        foot.add(negrito(w - 100, 1, 100, 5, g.total + QStringLiteral("[Total%1|#,##0.00]").arg(name), kCorpo).alignRight());
    }

    Band &summary = banda(t, BandKind::Summary, 62);
    summary.add(Element::line(0, 1, w, 1, 0.4));
    summary.add(texto(0, 2, 60, 5, QStringLiteral("Desconto Serviço : [DESCSERV|#,##0.00]"), kCorpo));
    summary.add(texto(62, 2, 60, 5, QStringLiteral("Desconto Produto : [DESCONTO|#,##0.00]"), kCorpo));
    // This total is a field supplied with the order and not a sum of the three section totals, so
    // the two figures agree only if the data does. The discounts beside it are supplied in the
    // same way.
    summary.add(negrito(124, 2, w - 124, 6, QStringLiteral("Valor Total : [TOTAL|#,##0.00]"), 11).alignRight());
    summary.add(negrito(0, 9, 60, 5, QStringLiteral("Observações "), kCorpo));
    summary.add(texto(0, 14, w, 10, QStringLiteral("[OBSERVACAO]"), kCorpo).wrap());
    summary.add(negrito(0, 25, 60, 5, QStringLiteral("INFORMAÇÕES GERAIS"), kCorpo));
    summary.add(texto(0, 30, w, 5, QStringLiteral("Forma Pag. : [FORMA_PAGAMENTO]"), kCorpo));
    // Three signatures with gaps of 5 fill the width: on 190 they are 60 wide and start at 0, 65
    // and 130.
    const double sw = (w - 10) / 3;
    const char *signatures[] = {"Assinatura do Aplicador", "Assinatura do Responsável Técnico", "Assinatura do Cliente"};
    for (int i = 0; i < 3; ++i) {
        const double x = i * (sw + 5);
        summary.add(Element::line(x, 52, x + sw, 52));
        summary.add(texto(x, 53, sw, 4, QString::fromUtf8(signatures[i]), 8).alignCenter());
    }
    return t;
}

// The day's closing: the five lists one after another, then the difference.
Template fluxoCaixa()
{
    // Unlike the service order, this layout has no master band. The title takes its fields by
    // dataset name, and the totals use SUM over a whole dataset in place of registered totals.
    Template t = Template::empty();
    t.report.title = QStringLiteral("Fechamento do Caixa Diário");
    const double w = largura(t);
    Band &title = banda(t, BandKind::Title, 28);
    title.add(negrito(0, 0, w, 6, QStringLiteral("[frxDBCabecalho.RAZAO]"), 12).alignCenter());
    title.add(negrito(0, 7, w, 6, QStringLiteral("FECHAMENTO DO CAIXA DIÁRIO"), 12).alignCenter());
    title.add(texto(0, 14, 80, 5, QStringLiteral("Mês : [frxDBCabecalho.MES]"), kCorpo));
    title.add(texto(80, 14, 60, 5, QStringLiteral("Dia : [FormatDateTime('dd', frxDBCabecalho.DATA)]"), kCorpo));
    title.add(texto(0, 21, w, 5, QStringLiteral("Fundo de Troco : _______________  Respons :__________________________"), kCorpo));

    // One entry describes a whole list: where its rows come from, what a row prints and how its
    // total is worked out. `nome` ties the heading and the footer to the rows, so it must differ
    // between entries.
    struct Lista {
        QString conjunto, nome, titulo, linha, valorLinha, total;
    };
    const Lista listas[] = {
        {QStringLiteral("frxDBVendaUsuario"), QStringLiteral("Vendas"), QStringLiteral("Vendas por usuário"),
         QStringLiteral("[NOME]"), QStringLiteral("[TOTAL|,0.00]"),
         QStringLiteral("Total Vendas : [SUM(frxDBVendaUsuario.TOTAL)|#,##0.00]")},
        {QStringLiteral("frxDBFormaPagamento"), QStringLiteral("Recebimentos"), QStringLiteral("Recebimentos por forma de pagamento"),
         QStringLiteral("[DESCRICAO]"), QStringLiteral("[CREDITO - DEBITO|,0.00]"),
         QStringLiteral("Total Recebimentos : [SUM(frxDBFormaPagamento.CREDITO) - SUM(frxDBFormaPagamento.DEBITO)"
                        " - frxDBTrocaDefeito.TROCA_DEFEITO|#,##0.00]")},
        {QStringLiteral("frxDBDespesa"), QStringLiteral("Despesas"), QStringLiteral("Vales e retiradas"),
         QStringLiteral("[DESCRICAO]"), QStringLiteral("[TOTAL|,0.00]"),
         QStringLiteral("Total Vales e Retiradas : [SUM(frxDBDespesa.TOTAL)|#,##0.00]")},
    };
    for (const Lista &l : listas) {
        Band &head = banda(t, BandKind::SubDetailHeader, 7);
        head.parent = l.nome;
        head.add(negrito(0, 1, w, 5, l.titulo, 10));
        head.add(Element::line(0, 6.5, w, 6.5));
        Band &rows = banda(t, BandKind::SubDetail, 5, l.nome, l.conjunto);
        rows.add(texto(0, 0, 120, 5, l.linha, kCorpo));
        // Amounts end at 125 + 40 = 165, and the totals are set right in a cell 165 wide, so the
        // figures share one edge.
        rows.add(texto(125, 0, 40, 5, l.valorLinha, kCorpo).alignRight());
        Band &foot = banda(t, BandKind::SubDetailFooter, 9);
        foot.parent = l.nome;
        foot.add(negrito(0, 1, 165, 5, l.total, kCorpo).alignRight());
    }
    Band &summary = banda(t, BandKind::Summary, 30);
    summary.add(Element::line(0, 1, w, 1, 0.4));
    // Withdrawals plus net receipts less sales: 30 + 500 - 50 - 20 - 460 gives 0, a day that
    // balances. A negative result means that less was accounted for than was sold. The receipts
    // part repeats the total of that list, so a change to one has to be made in the other.
    summary.add(negrito(0, 3, 165, 6,
                        QStringLiteral("Diferença : [SUM(frxDBDespesa.TOTAL) + SUM(frxDBFormaPagamento.CREDITO)"
                                       " - SUM(frxDBFormaPagamento.DEBITO) - frxDBTrocaDefeito.TROCA_DEFEITO"
                                       " - SUM(frxDBVendaUsuario.TOTAL)|#,##0.00]"),
                        11)
                    .alignRight());
    summary.add(Element::line(20, 24, 120, 24));
    summary.add(texto(20, 24.5, 100, 5, QStringLiteral("Responsável :"), kCorpo));
    return t;
}

// Two labels side by side on a label sheet.
Template etiqueta()
{
    Template t = Template::empty();
    t.report.title = QStringLiteral("Etiquetas");
    // The measures fit together: 105 less the margins is 103, and less the gap of 3 leaves two
    // columns of 50, the width of the product name. The height of 25 less the margins is 23, the
    // height of the band, so a page holds one row of labels.
    t.report.page = Page::custom(105, 25);
    t.report.page.marginLeft = t.report.page.marginRight = 1;
    t.report.page.marginTop = t.report.page.marginBottom = 1;
    t.report.page.columns = 2;
    t.report.page.columnGap = 3;
    Band &b = banda(t, BandKind::Detail, 23, QStringLiteral("Etiqueta"), QStringLiteral("frxDBDataset1"));
    b.add(negrito(0, 0, 50, 4, QStringLiteral("[DESCRICAO_PRODUTO]"), 7));
    b.add(texto(0, 4, 25, 3.5, QStringLiteral("Cód. [ID_PRODUTO]"), 6));
    // This kind of barcode holds digits only, and codes them in pairs. The bars take 24 of the
    // label's 50, which leaves the right half to the company name and the price; the digits are
    // not printed beneath them.
    Element bars = Element::barcodeAt(0, 8, 24, 13, BarcodeType::Interleaved2of5, QStringLiteral("[CODIGO_BARRA]"));
    bars.barcodeText = false;
    b.add(bars);
    b.add(texto(25, 8, 25, 4, QStringLiteral("[EMPRESA]"), 6).alignCenter());
    b.add(negrito(25, 13, 25, 5, QStringLiteral("R$ [PRECO_VENDA|,0.00]"), 9).alignCenter());
    return t;
}

} // namespace

// Finds the built-in layout for a template file. The name is put in lower case first, so
// "Carne.FR3" is found, and new entries must be written in lower case to match. The whole text is
// compared, so a name with a folder in front finds nothing.
Template layoutPadrao(const QString &arquivo)
{
    const QString a = arquivo.toLower();
    if (a == u"carne.fr3") return carne();
    if (a == u"carnelaser.fr3") return carneLaser();
    if (a == u"orcamento.fr3") return orcamento(false);
    if (a == u"pedido.fr3") return orcamento(true);
    if (a == u"ordemservico.fr3") return ordemServico(false);
    if (a == u"ordemservico2.fr3") return ordemServico(true);
    if (a == u"relordemservicoresumido.fr3") return resumido();
    if (a == u"relordemservicodetalhado.fr3") return detalhado();
    if (a == u"relordemservicoproduto.fr3") return produtos(false);
    if (a == u"relordemservicoprodutogrupo.fr3") return produtos(true);
    if (a == u"relordemservicoservico.fr3") return servicos(QStringLiteral("Serviços"));
    if (a == u"relordemservicoservicoterceiro.fr3") return servicos(QStringLiteral("Serviços de Terceiros"));
    if (a == u"relordemservicolocomocao.fr3") return locomocao();
    if (a == u"relservicocliente.fr3") return servicoCliente();
    if (a == u"relvendasvendedor.fr3") return vendasVendedor();
    if (a == u"fluxocaixa.fr3") return fluxoCaixa();
    if (a == u"etiqueta.fr3") return etiqueta();
    if (a == u"relestoqueminimo.fr3") return estoqueMinimo();
    // An unknown name is not an error: the caller gets an empty template and has to tell it apart
    // from a real layout itself.
    return Template::empty();
}

} // namespace modelos
