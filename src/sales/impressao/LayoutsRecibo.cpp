/*
 * Builds three receipt layouts as report models made of bands, positioned in millimetres. Text in
 * brackets is a placeholder: the prefix Venda reads the sale's header data, a bare column name
 * reads the item row, and other names are aggregates or variables supplied from outside. Child
 * bands hang from a parent by its name, so renaming a band means changing its children too. Column
 * positions are repeated between heads and item rows, except in layoutFormulario, where one list
 * feeds both.
 */
#include "sales/impressao/LayoutsRecibo.h"

#include "platform/report/Elementos.h"

using namespace qel::report;

namespace vendas {

namespace {

constexpr double kLargura = 186; // A4 less 11 and 13 mm; the short sheet has 4 mm more
const QString kMoeda = QStringLiteral("#,0.00");
const QString kQuantidade = QStringLiteral("#,0.000");

// Right-aligned amount. Callers pass an empty formato when the text mixes a label with a
// placeholder, because the format then stands inside the brackets, as in [FRETE|#,0.00].
Element valor(double x, double y, double w, double h, const QString &t, const QString &formato = kMoeda,
               double tamanho = 8)
{
    return texto(x, y, w, h, t, tamanho).format(formato).alignRight();
}

Element logo(double x, double y, double w, double h)
{
    Element e = Element::picture(x, y, w, h, QStringLiteral("[Logo]"));
    e.fit = PictureFit::Stretch;
    return e;
}

} // namespace

Report layoutFormulario(int modelo)
{
    // Any modelo other than 2 gives model 1. The choice changes the title, the date rows and the
    // item columns; the bands and their order are common to both.
    const bool dois = modelo == 2;
    const double w = kLargura;
    Report r;
    r.title = dois ? QStringLiteral("Venda - Modelo 2") : QStringLiteral("Venda - Modelo 1");

    // References from addBand are used here only until the next band is added, since adding one
    // may move the earlier ones.
    Band &cabecalho = r.addBand(BandKind::PageHeader, 26, QStringLiteral("Cabecalho"));
    // Every company text fits at its column's full width: the name on two
    // lines, the address lines in a smaller type.
    cabecalho.add(logo(0, 0, 37, 20))
        .add(negrito(40, 0, 100, 7.5, QStringLiteral("[Venda.RAZAO]"), 9).wrap(false))
        .add(texto(40, 8, 100, 3.5, QStringLiteral("[Venda.ENDERECO]"), 7))
        .add(texto(40, 11.5, 100, 3.5, QStringLiteral("Cep : [Venda.CEP] - [Venda.CIDADE] - [Venda.ESTADO]"), 7))
        .add(texto(40, 15, 100, 3.5, QStringLiteral("[Venda.BAIRRO]"), 7))
        .add(texto(40, 18.5, 45, 3.5, QStringLiteral("Tel.: [Venda.TELEFONE1]"), 7))
        .add(texto(85, 18.5, 45, 3.5, QStringLiteral("/ [Venda.TELEFONE2]"), 7))
        .add(negrito(w - 46, 0, 46, 7, dois ? QStringLiteral("[Titulo]") : QStringLiteral("PEDIDO"), 14).alignRight())
        .add(texto(w - 46, 8, 46, 4, QStringLiteral("Nº Orç. : [Venda.ID_CONTROLE|0000000000]")).alignRight());
    // Model 2 has date and time on one row at 12 mm; model 1 puts the time on a second row at 16
    // mm. Both end above the rule at 25 mm.
    if (dois) {
        cabecalho.add(texto(w - 46, 12, 46, 4, QStringLiteral("Data : [Venda.DATA]  [Venda.HORA]")).alignRight());
    } else {
        cabecalho.add(texto(w - 46, 12, 46, 4, QStringLiteral("Data : [Venda.DATA]")).alignRight())
            .add(texto(w - 46, 16, 46, 4, QStringLiteral("Hora : [Venda.HORA]")).alignRight());
    }
    // Added after the branch because it is common to both models; it lies 1 mm above the band's
    // lower edge.
    cabecalho.add(Element::line(0, 25, w, 25, 0.3));

    // The customer's texts a row each, every row its own band: a text at its
    // column's full width wraps and pushes the rows below it down.
    const auto linha = [&r](const QString &nome, const QString &pai, double altura) -> Band & {
        // The new band is tied to pai by name, so the calls below form a chain: each one names the
        // band added just before it. Taking a row out means pointing the next row at the row
        // above. The returned reference is meant for filling the band at once.
        Band &b = r.addBand(BandKind::Child, altura, nome);
        b.parent = pai;
        return b;
    };
    // First link of the chain. The left text is 119 mm wide and the right one starts at 120, which
    // leaves 66 mm of the 186 for it.
    r.addBand(BandKind::Title, 5, QStringLiteral("Cliente"))
        .add(texto(0, 1, 119, 4, QStringLiteral("Cliente    : [Venda.NOME_CLI]")).wrap())
        .add(texto(120, 1, w - 120, 4, QStringLiteral("Vendedor : [Venda.NOME]")).alignRight().wrap());
    linha(QStringLiteral("ClienteTelefone"), QStringLiteral("Cliente"), 4)
        .add(texto(0, 0, 119, 4, QStringLiteral("Telefone   : [Venda.TELEFO_CLI]")).wrap())
        .add(texto(120, 0, w - 120, 4, QStringLiteral("CNPJ/CPF: [Venda.CGCCPF_CLI]")).wrap());
    // ENDERECOCLI is put together by ReciboVendaRules::enderecoCliente; for this form it already
    // holds street and district, such as "Rua A - Centro".
    linha(QStringLiteral("ClienteEndereco"), QStringLiteral("ClienteTelefone"), 4)
        .add(texto(0, 0, 119, 4, QStringLiteral("Endereço : [Venda.ENDERECOCLI]")).wrap())
        .add(texto(120, 0, w - 120, 4, QStringLiteral("Insc. /Ident.: [Venda.INSCRI_CLI]")).wrap());
    // ESTADOCLI has no label because the prepared text holds city, state and postal code together,
    // with its own "Cep.:" inside.
    linha(QStringLiteral("ClienteCidade"), QStringLiteral("ClienteEndereco"), 4)
        .add(texto(0, 0, 119, 4, QStringLiteral("[Venda.ESTADOCLI]")).wrap())
        .add(texto(120, 0, w - 120, 4, QStringLiteral("Repres.: [Venda.NOME_FUNCIONARIO]")).wrap());
    // Four texts side by side with 1 mm between them: 45.5 mm each for the first three, and the
    // remaining 46.5 mm for the last.
    linha(QStringLiteral("Veiculo"), QStringLiteral("ClienteCidade"), 4.5)
        .add(texto(0, 0.5, 45.5, 4, QStringLiteral("Marca : [Venda.MARCA_VENDA]")).wrap())
        .add(texto(46.5, 0.5, 45.5, 4, QStringLiteral("Modelo : [Venda.MODELO_VENDA]")).wrap())
        .add(texto(93, 0.5, 45.5, 4, QStringLiteral("Placa : [Venda.PLACA_VENDA]")).wrap())
        .add(texto(139.5, 0.5, w - 139.5, 4, QStringLiteral("Km : [Venda.KM_VENDA]")).wrap());
    // Last link of the chain, holding the column heads between rules at 1 and 9.5 mm. The
    // reference stays in use while the column list is built, so no band may be added before the
    // heads are in.
    Band &cliente = linha(QStringLiteral("Colunas"), QStringLiteral("Veiculo"), 10);
    cliente.add(Element::line(0, 1, w, 1)).add(Element::line(0, 9.5, w, 9.5));
    // Column heads and the detail share their columns.
    struct Coluna {
        // Plain UTF-8 bytes with accents, which is why the heads are decoded with fromUtf8 when
        // the elements are made.
        const char *cabeca;
        QString campo;
        double x, largura;
        // Empty for text columns; the detail loop takes that as the sign that the column may wrap.
        QString formato;
        Align alinhamento;
    };
    QList<Coluna> colunas;
    // Only model 1 shows the product code. Its 21 mm and a gap of 1 mm push the next column to 22;
    // in model 2 that column starts at the left edge.
    if (!dois)
        colunas << Coluna{"Código", QStringLiteral("[ID_PRODUTO]"), 0, 21, {}, Align::Left};
    const double x0 = dois ? 0 : 22;
    // The description ends 1 mm before the quantity in both models: 48 + 69 = 117 against 118, and
    // 26 + 64 = 90 against 91. A change to one width has to be matched in xn.
    colunas << Coluna{"Referência", QStringLiteral("[REFERENCIA]"), x0, 25, {}, Align::Left}
            << Coluna{"Descrição do Produto", QStringLiteral("[DESCRICAO_PROD]"), x0 + 26, dois ? 64.0 : 69.0, {},
                      Align::Left};
    // Left edge of the four numeric columns, which take 15 + 17 + 16 + 20 = 68 mm. Model 1 ends
    // exactly at 118 + 68 = 186; model 2 ends at 159 and leaves room for the employee column from
    // 161 on.
    const double xn = dois ? 91 : 118;
    colunas << Coluna{"Quant.", QStringLiteral("[QUANTIDADE]"), xn, 15, kQuantidade, Align::Center}
            << Coluna{"Valor Unit.", QStringLiteral("[VALOR_UNITARIO]"), xn + 15, 17, kMoeda, Align::Right}
            << Coluna{"Desconto", QStringLiteral("[DESCONTO_UNITARIO]"), xn + 32, 16, kMoeda, Align::Right}
            << Coluna{"Valor Total", QStringLiteral("[TOTAL_UNITARIO]"), xn + 48, 20, kMoeda, Align::Right};
    // Takes the rest of the width, 25 mm when w is 186.
    if (dois)
        colunas << Coluna{"Funcionário", QStringLiteral("[NOME_USU]"), 161, w - 161, {}, Align::Left};
    for (const Coluna &c : colunas) {
        // Heads use the x, width and alignment of their column, so they stay above the values
        // whatever the list says.
        Element cabeca = negrito(c.x, 5, c.largura, 4, QString::fromUtf8(c.cabeca));
        cabeca.align = c.alinhamento;
        cliente.add(cabeca);
    }
    // A new band may move the others: `cliente` is not used from here on.
    Band &detalhe = r.addBand(BandKind::Detail, 4.5, QStringLiteral("Itens"));
    for (const Coluna &c : colunas) {
        // The same list gives the item row, so a column added or moved above needs no change here.
        Element campo = texto(c.x, 0.25, c.largura, 4, c.campo).format(c.formato);
        campo.align = c.alinhamento;
        // Amounts keep to a single line; wrapping one would split a number.
        if (c.formato.isEmpty())
            campo.wrap(); // a long code, reference or description takes more lines
        detalhe.add(campo);
    }

    // Adds up quantities rather than rows: items of 2 and 1.5 show 3.500. The other two layouts
    // count rows and would show 2 for the same sale.
    r.addAggregate(QStringLiteral("TotItens"), AggregateFunction::Sum, QStringLiteral("QUANTIDADE"));
    Band &resumo = r.addBand(BandKind::Summary, 22.5, QStringLiteral("Resumo"));
    resumo.atBottom = true;
    // Two payment forms of long names take three lines; the observation grows below them.
    resumo.add(Element::line(0, 0.5, w, 0.5))
        .add(texto(0, 1.5, 60, 4, QStringLiteral("Tot de Itens : [TotItens|#,0.000]")))
        .add(valor(w - 60, 1.5, 60, 4, QStringLiteral("Desconto : [DESCONTO|#,0.00]"), {}))
        .add(texto(0, 6, 120, 11.5, QStringLiteral("[FormaPag]")).wrap(false))
        .add(valor(w - 60, 6, 60, 4, QStringLiteral("Frete : [FRETE|#,0.00]"), {}))
        .add(valor(w - 60, 10.5, 60, 4, QStringLiteral("Valor Total : [TOTAL_VENDA|#,0.00]"), {}).bold())
        .add(negrito(0, 18, 120, 4, QStringLiteral("[OBS_VENDA]")).wrap());
    // A band of its own below the totals, so the observation can grow without running into the
    // instalments.
    Band &parcelas = r.addBand(BandKind::Child, 4.5, QStringLiteral("Parcelas"));
    parcelas.parent = QStringLiteral("Resumo");
    // All instalments arrive as one text with line breaks, so the 4 mm are just the starting
    // height and wrapping lets the element take more.
    parcelas.add(texto(0, 0.25, 120, 4, QStringLiteral("[Parcelas]")).wrap());

    Band &rodape = r.addBand(BandKind::PageFooter, 14, QStringLiteral("Rodape"));
    // The message has a fixed box from 5 to 14 mm, exactly the rest of the footer, and therefore
    // does not grow.
    rodape.add(Element::line(0, 0.5, w, 0.5))
        .add(texto(0, 1, 30, 4, QStringLiteral("Página : [Page]")))
        .add(texto(30, 1, 30, 4, QStringLiteral("até [Pages]")))
        .add(texto(0, 5, w, 9, QStringLiteral("[MENS_VENDA]"), 7).wrap(false));
    return r;
}

Report layoutDuplo()
{
    // Half of the 210 mm of an A4 sheet.
    constexpr double metade = 105;
    // With metade at 105, w is 95 mm; every text and column of this layout is placed from x within
    // that width.
    constexpr double x = 5, w = metade - 10; // each half keeps 5 mm off its edges
    Report r;
    r.title = QStringLiteral("Venda - Detalhado Duplo");
    // The page has no margins because x already holds the distance to the edge; margins here would
    // shift the rule away from the middle.
    r.page.marginLeft = r.page.marginTop = r.page.marginRight = r.page.marginBottom = 0;
    // The bands describe the left half alone, and the report repeats them for the second copy.
    r.page.copiesAcross = 2;

    Band &cabecalho = r.addBand(BandKind::PageHeader, 29.5, QStringLiteral("Cabecalho"));
    // The rule between the halves: the right edge of the first copy.
    cabecalho.add(Element::line(metade, 0, metade, 297, 0.3))
        .add(negrito(x, 5, 40, 6, QStringLiteral("PEDIDO"), 12))
        .add(texto(x + 40, 6, w - 40, 4, QStringLiteral("Nº Orç. : [Venda.ID_CONTROLE|0000000000]"), 7).alignRight())
        .add(texto(x, 12, 45, 4, QStringLiteral("Data : [Venda.DATA]"), 7))
        .add(texto(x + 45, 12, w - 45, 4, QStringLiteral("Hora : [Venda.HORA]"), 7).alignRight())
        .add(negrito(x, 16.5, w, 7, QStringLiteral("[Venda.RAZAO]"), 8).wrap(false))
        .add(texto(x, 23.5, w, 3.5, QStringLiteral("Telefone : [Venda.TELEFONE1]"), 7))
        .add(Element::line(x, 27.5, x + w, 27.5));

    // The name and the address at their columns' full width wrap in their boxes.
    Band &cliente = r.addBand(BandKind::Title, 31, QStringLiteral("Cliente"));
    // Wrapping texts get fixed boxes, two lines for the name and more for the address, because the
    // column heads sit in this same band at 25 mm and would not be pushed down.
    cliente.add(texto(x, 0.5, w, 7, QStringLiteral("Cliente    : [Venda.NOME_CLI]"), 7).wrap(false))
        .add(texto(x, 7.5, w, 3.5, QStringLiteral("Telefone   : [Venda.TELEFO_CLI]"), 7))
        .add(texto(x, 11.5, w, 13, QStringLiteral("Endereço : [Venda.ENDERECOCLI] - [Venda.BAIRROCLI]"), 7).wrap(false))
        .add(negrito(x, 25, 37, 4, QStringLiteral("Descrição do Produto"), 7))
        .add(negrito(x + 37, 25, 13, 4, QStringLiteral("Quantid."), 7).alignRight())
        .add(negrito(x + 50, 25, 16, 4, QStringLiteral("Valor Unit."), 7).alignRight())
        .add(negrito(x + 66, 25, 12, 4, QStringLiteral("Desc."), 7).alignRight())
        .add(negrito(x + 78, 25, w - 78, 4, QStringLiteral("Valor Total"), 7).alignRight())
        .add(Element::line(x, 29.5, x + w, 29.5));

    // Columns of 37, 13, 16, 12 and 17 mm fill the 95 of w and repeat the positions of the heads
    // in the band above, so both places must change together.
    r.addBand(BandKind::Detail, 4, QStringLiteral("Itens"))
        .add(texto(x, 0, 37, 4, QStringLiteral("[DESCRICAO_PROD]"), 7).wrap())
        .add(valor(x + 37, 0, 13, 4, QStringLiteral("[QUANTIDADE]"), kQuantidade, 7))
        .add(valor(x + 50, 0, 16, 4, QStringLiteral("[VALOR_UNITARIO]"), kMoeda, 7))
        .add(valor(x + 66, 0, 12, 4, QStringLiteral("[DESCONTO_UNITARIO]"), kMoeda, 7))
        .add(valor(x + 78, 0, w - 78, 4, QStringLiteral("[TOTAL_UNITARIO]"), kMoeda, 7));

    // Counts item rows, whatever their quantities; it needs no column, so the name is left empty.
    r.addAggregate(QStringLiteral("NumItens"), AggregateFunction::Count, {});
    // The payment line reads FORMAPAGAMENTO straight from the query, so this layout shows the
    // sale's one payment form and needs no FormaPag variable.
    r.addBand(BandKind::Summary, 29, QStringLiteral("Resumo"))
        .add(Element::line(x, 0.5, x + w, 0.5))
        .add(texto(x, 1.5, 45, 4, QStringLiteral("Tot de Itens : [NumItens]"), 7))
        .add(valor(x + 45, 1.5, w - 45, 4, QStringLiteral("Desconto : [DESCONTO|#,0.00]"), {}, 7))
        .add(valor(x + 45, 5.5, w - 45, 4, QStringLiteral("Frete : [FRETE|#,0.00]"), {}, 7))
        .add(valor(x + 45, 9.5, w - 45, 4, QStringLiteral("Valor Total : [TOTAL_VENDA|#,0.00]"), {}, 7).bold())
        .add(texto(x, 13.5, w, 7, QStringLiteral("Forma Pag. : [FORMAPAGAMENTO]"), 7).wrap(false))
        .add(texto(x, 21, w, 4, QStringLiteral("[MENS_VENDA]"), 7).wrap());
    return r;
}

Report layoutCupom80()
{
    // 2 mm are left free on either side: 2 + 76 + 2 = 80, the width of the paper.
    constexpr double x = 2, w = 76;
    Report r;
    r.title = QStringLiteral("Venda - Cupom");
    r.page = Page::custom(80, 300);
    // Side margins are zero because x already keeps the texts off the edges.
    r.page.marginLeft = r.page.marginTop = r.page.marginRight = 0;
    r.page.marginBottom = 5;

    // The company's texts at their columns' full width take two lines each.
    r.addBand(BandKind::Title, 31, QStringLiteral("Empresa"))
        .add(negrito(x, 1, w, 7.5, QStringLiteral("[Venda.RAZAO]"), 8).alignCenter().wrap(false))
        .add(texto(x, 8.5, w, 7, QStringLiteral("[Venda.ENDERECO]"), 7).alignCenter().wrap(false))
        .add(texto(x, 15.5, w, 7, QStringLiteral("Cep : [Venda.CEP] - [Venda.CIDADE] - [Venda.ESTADO]"), 7)
                 .alignCenter()
                 .wrap(false))
        .add(texto(x, 22.5, w, 3.5, QStringLiteral("[Venda.BAIRRO]"), 7))
        .add(texto(x, 26, w, 3.5, QStringLiteral("Tel.: [Venda.TELEFONE1]"), 7))
        .add(Element::line(x, 30, x + w, 30));
    Band &venda = r.addBand(BandKind::Child, 20.5, QStringLiteral("Venda"));
    // Ties the sale's data to the company band, so it follows directly below it.
    venda.parent = QStringLiteral("Empresa");
    // Number, date and time share the row in widths of 34, 24 and 18 mm. The heads further down
    // take two rows, matching the two bands each item prints.
    venda.add(texto(x, 0.5, 34, 3.5, QStringLiteral("N Orc. : [Venda.ID_CONTROLE|0000000000]"), 7))
        .add(texto(x + 34, 0.5, 24, 3.5, QStringLiteral("Data : [Venda.DATA]"), 7))
        .add(texto(x + 58, 0.5, w - 58, 3.5, QStringLiteral("[Venda.HORA]"), 7).alignRight())
        .add(texto(x, 4.5, w, 7, QStringLiteral("Cliente    : [Venda.NOME_CLI]"), 7).wrap(false))
        .add(Element::line(x, 12, x + w, 12))
        .add(negrito(x, 12.5, 22, 3.5, QStringLiteral("Codigo"), 7))
        .add(negrito(x + 23, 12.5, w - 23, 3.5, QStringLiteral("Descricao do Produto"), 7))
        .add(negrito(x, 16, 18, 3.5, QStringLiteral("Unitario"), 7).alignRight())
        .add(negrito(x + 18, 16, 16, 3.5, QStringLiteral("Qtd."), 7).alignRight())
        .add(negrito(x + 34, 16, 19, 3.5, QStringLiteral("Desconto"), 7).alignRight())
        .add(negrito(x + 53, 16, w - 53, 3.5, QStringLiteral("Tot. Item"), 7).alignRight())
        .add(Element::line(x, 20, x + w, 20));

    // Code and description grow as long as they need; the amounts follow on
    // the item's next line, a band of their own.
    r.addBand(BandKind::Detail, 3.75, QStringLiteral("Itens"))
        .add(texto(x, 0.25, 22, 3.5, QStringLiteral("[ID_PRODUTO]"), 7).wrap())
        .add(texto(x + 23, 0.25, w - 23, 3.5, QStringLiteral("[DESCRICAO_PROD]"), 7).wrap());
    // Being a child of "Itens", it comes once after every item and starts below the description,
    // however many lines that took.
    Band &valores = r.addBand(BandKind::Child, 3.75, QStringLiteral("ItensValores"));
    valores.parent = QStringLiteral("Itens");
    // Widths of 18, 16, 19 and 23 mm fill the 76 of w and must agree with the second row of heads
    // in the band "Venda".
    valores.add(valor(x, 0, 18, 3.5, QStringLiteral("[VALOR_UNITARIO]"), kMoeda, 7))
        .add(valor(x + 18, 0, 16, 3.5, QStringLiteral("[QUANTIDADE]"), kQuantidade, 7))
        .add(valor(x + 34, 0, 19, 3.5, QStringLiteral("[DESCONTO_UNITARIO]"), kMoeda, 7))
        .add(valor(x + 53, 0, w - 53, 3.5, QStringLiteral("[TOTAL_UNITARIO]"), kMoeda, 7));

    // Rows are counted, so one item with quantity 5 shows as 1.
    r.addAggregate(QStringLiteral("NumItens"), AggregateFunction::Count, {});
    // "..." near the foot keeps the paper running past the last text.
    r.addBand(BandKind::Summary, 72, QStringLiteral("Resumo"))
        .add(Element::line(x, 0.5, x + w, 0.5))
        .add(texto(x, 1.5, 30, 3.5, QStringLiteral("Tot de Itens"), 7))
        .add(texto(x + 30, 1.5, 15, 3.5, QStringLiteral("[NumItens]"), 7))
        .add(valor(x + 30, 5.5, w - 30, 3.5, QStringLiteral("Desconto : [DESCONTO|#,0.00]"), {}, 7))
        .add(valor(x + 30, 9.5, w - 30, 3.5, QStringLiteral("Frete : [FRETE|#,0.00]"), {}, 7))
        .add(valor(x + 30, 13.5, w - 30, 4, QStringLiteral("Valor Total : [TOTAL_VENDA|#,0.00]"), {}, 8).bold())
        .add(texto(x, 18, w, 7, QStringLiteral("[FormaPag1]"), 7).wrap(false))
        .add(texto(x, 25, w, 7, QStringLiteral("[FormaPag2]"), 7).wrap(false))
        .add(texto(x, 68, 10, 3.5, QStringLiteral("..."), 7));
    return r;
}

} // namespace vendas
