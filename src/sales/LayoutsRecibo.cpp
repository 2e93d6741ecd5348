#include "sales/LayoutsRecibo.h"

using namespace qel::report;

namespace vendas {

namespace {

constexpr double kLargura = 186; // A4 less 11 and 13 mm; the short sheet has 4 mm more
const QString kMoeda = QStringLiteral("#,0.00");
const QString kQuantidade = QStringLiteral("#,0.000");

Element texto(double x, double y, double w, double h, const QString &t, double tamanho = 8)
{
    Element e = Element::textAt(x, y, w, h, t);
    e.font.family = QStringLiteral("Arial");
    e.font.pointSize = tamanho;
    return e;
}

Element negrito(double x, double y, double w, double h, const QString &t, double tamanho = 8)
{
    return texto(x, y, w, h, t, tamanho).bold();
}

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
    const bool dois = modelo == 2;
    const double w = kLargura;
    Report r;
    r.title = dois ? QStringLiteral("Venda - Modelo 2") : QStringLiteral("Venda - Modelo 1");

    Band &cabecalho = r.addBand(BandKind::PageHeader, 26, QStringLiteral("Cabecalho"));
    cabecalho.add(logo(0, 0, 37, 20))
        .add(negrito(40, 0, 100, 5, QStringLiteral("[Venda.RAZAO]"), 10))
        .add(texto(40, 5.5, 100, 4, QStringLiteral("[Venda.ENDERECO]")))
        .add(texto(40, 9.5, 100, 4, QStringLiteral("Cep : [Venda.CEP] - [Venda.CIDADE] - [Venda.ESTADO]")))
        .add(texto(40, 13.5, 100, 4, QStringLiteral("[Venda.BAIRRO]")))
        .add(texto(40, 17.5, 45, 4, QStringLiteral("Tel.: [Venda.TELEFONE1]")))
        .add(texto(85, 17.5, 45, 4, QStringLiteral("/ [Venda.TELEFONE2]")))
        .add(negrito(w - 46, 0, 46, 7, dois ? QStringLiteral("[Titulo]") : QStringLiteral("PEDIDO"), 14).alignRight())
        .add(texto(w - 46, 8, 46, 4, QStringLiteral("Nº Orç. : [Venda.ID_CONTROLE|0000000000]")).alignRight());
    if (dois) {
        cabecalho.add(texto(w - 46, 12, 46, 4, QStringLiteral("Data : [Venda.DATA]  [Venda.HORA]")).alignRight());
    } else {
        cabecalho.add(texto(w - 46, 12, 46, 4, QStringLiteral("Data : [Venda.DATA]")).alignRight())
            .add(texto(w - 46, 16, 46, 4, QStringLiteral("Hora : [Venda.HORA]")).alignRight());
    }
    cabecalho.add(Element::line(0, 25, w, 25, 0.3));

    Band &cliente = r.addBand(BandKind::Title, 32, QStringLiteral("Cliente"));
    cliente.add(texto(0, 1, 120, 4, QStringLiteral("Cliente    : [Venda.NOME_CLI]")))
        .add(texto(120, 1, w - 120, 4, QStringLiteral("Vendedor : [Venda.NOME]")).alignRight())
        .add(texto(0, 5, 120, 4, QStringLiteral("Telefone   : [Venda.TELEFO_CLI]")))
        .add(texto(120, 5, w - 120, 4, QStringLiteral("CNPJ/CPF: [Venda.CGCCPF_CLI]")))
        .add(texto(0, 9, 120, 4, QStringLiteral("Endereço : [Venda.ENDERECOCLI]")))
        .add(texto(120, 9, w - 120, 4, QStringLiteral("Insc. /Ident.: [Venda.INSCRI_CLI]")))
        .add(texto(0, 13, 120, 4, QStringLiteral("[Venda.ESTADOCLI]")))
        .add(texto(120, 13, w - 120, 4, QStringLiteral("Repres.: [Venda.NOME_FUNCIONARIO]")))
        .add(texto(0, 17.5, 46, 4, QStringLiteral("Marca : [Venda.MARCA_VENDA]")))
        .add(texto(46, 17.5, 46, 4, QStringLiteral("Modelo : [Venda.MODELO_VENDA]")))
        .add(texto(92, 17.5, 46, 4, QStringLiteral("Placa : [Venda.PLACA_VENDA]")))
        .add(texto(138, 17.5, w - 138, 4, QStringLiteral("Km : [Venda.KM_VENDA]")))
        .add(Element::line(0, 22.5, w, 22.5))
        .add(Element::line(0, 31, w, 31));
    // Column heads and the detail share their columns.
    struct Coluna {
        const char *cabeca;
        QString campo;
        double x, largura;
        QString formato;
        Align alinhamento;
    };
    QList<Coluna> colunas;
    if (!dois)
        colunas << Coluna{"Código", QStringLiteral("[ID_PRODUTO]"), 0, 21, {}, Align::Left};
    const double x0 = dois ? 0 : 22;
    colunas << Coluna{"Referência", QStringLiteral("[REFERENCIA]"), x0, 25, {}, Align::Left}
            << Coluna{"Descrição do Produto", QStringLiteral("[DESCRICAO_PROD]"), x0 + 26, dois ? 64.0 : 69.0, {},
                      Align::Left};
    const double xn = dois ? 91 : 118;
    colunas << Coluna{"Quant.", QStringLiteral("[QUANTIDADE]"), xn, 15, kQuantidade, Align::Center}
            << Coluna{"Valor Unit.", QStringLiteral("[VALOR_UNITARIO]"), xn + 15, 17, kMoeda, Align::Right}
            << Coluna{"Desconto", QStringLiteral("[DESCONTO_UNITARIO]"), xn + 32, 16, kMoeda, Align::Right}
            << Coluna{"Valor Total", QStringLiteral("[TOTAL_UNITARIO]"), xn + 48, 20, kMoeda, Align::Right};
    if (dois)
        colunas << Coluna{"Funcionário", QStringLiteral("[NOME_USU]"), 161, w - 161, {}, Align::Left};
    for (const Coluna &c : colunas) {
        Element cabeca = negrito(c.x, 26.5, c.largura, 4, QString::fromUtf8(c.cabeca));
        cabeca.align = c.alinhamento;
        cliente.add(cabeca);
    }
    // A new band may move the others: `cliente` is not used from here on.
    Band &detalhe = r.addBand(BandKind::Detail, 4.5, QStringLiteral("Itens"));
    for (const Coluna &c : colunas) {
        Element campo = texto(c.x, 0.25, c.largura, 4, c.campo).format(c.formato);
        campo.align = c.alinhamento;
        detalhe.add(campo);
    }

    r.addAggregate(QStringLiteral("TotItens"), AggregateFunction::Sum, QStringLiteral("QUANTIDADE"));
    Band &resumo = r.addBand(BandKind::Summary, 15, QStringLiteral("Resumo"));
    resumo.atBottom = true;
    resumo.add(Element::line(0, 0.5, w, 0.5))
        .add(texto(0, 1.5, 60, 4, QStringLiteral("Tot de Itens : [TotItens|#,0.000]")))
        .add(valor(w - 60, 1.5, 60, 4, QStringLiteral("Desconto : [DESCONTO|#,0.00]"), {}))
        .add(texto(0, 6, 120, 4, QStringLiteral("[FormaPag]")))
        .add(valor(w - 60, 6, 60, 4, QStringLiteral("Frete : [FRETE|#,0.00]"), {}))
        .add(negrito(0, 10.5, 120, 4, QStringLiteral("[OBS_VENDA]")).wrap())
        .add(valor(w - 60, 10.5, 60, 4, QStringLiteral("Valor Total : [TOTAL_VENDA|#,0.00]"), {}).bold());
    Band &parcelas = r.addBand(BandKind::Child, 4.5, QStringLiteral("Parcelas"));
    parcelas.parent = QStringLiteral("Resumo");
    parcelas.add(texto(0, 0.25, 120, 4, QStringLiteral("[Parcelas]")).wrap());

    Band &rodape = r.addBand(BandKind::PageFooter, 14, QStringLiteral("Rodape"));
    rodape.add(Element::line(0, 0.5, w, 0.5))
        .add(texto(0, 1, 30, 4, QStringLiteral("Página : [Page]")))
        .add(texto(30, 1, 30, 4, QStringLiteral("até [Pages]")))
        .add(texto(0, 5, w, 9, QStringLiteral("[MENS_VENDA]"), 7).wrap(false));
    return r;
}

Report layoutDuplo()
{
    constexpr double metade = 105;
    constexpr double x = 5, w = metade - 10; // each half keeps 5 mm off its edges
    Report r;
    r.title = QStringLiteral("Venda - Detalhado Duplo");
    r.page.marginLeft = r.page.marginTop = r.page.marginRight = r.page.marginBottom = 0;
    r.page.copiesAcross = 2;

    Band &cabecalho = r.addBand(BandKind::PageHeader, 28, QStringLiteral("Cabecalho"));
    // The rule between the halves: the right edge of the first copy.
    cabecalho.add(Element::line(metade, 0, metade, 297, 0.3))
        .add(negrito(x, 5, 40, 6, QStringLiteral("PEDIDO"), 12))
        .add(texto(x + 40, 6, w - 40, 4, QStringLiteral("Nº Orç. : [Venda.ID_CONTROLE|0000000000]"), 7).alignRight())
        .add(texto(x, 12, 45, 4, QStringLiteral("Data : [Venda.DATA]"), 7))
        .add(texto(x + 45, 12, w - 45, 4, QStringLiteral("Hora : [Venda.HORA]"), 7).alignRight())
        .add(negrito(x, 16.5, w, 4, QStringLiteral("[Venda.RAZAO]"), 8))
        .add(texto(x, 21, w, 4, QStringLiteral("Telefone : [Venda.TELEFONE1]"), 7))
        .add(Element::line(x, 26, x + w, 26));

    Band &cliente = r.addBand(BandKind::Title, 23, QStringLiteral("Cliente"));
    cliente.add(texto(x, 0.5, w, 4, QStringLiteral("Cliente    : [Venda.NOME_CLI]"), 7))
        .add(texto(x, 4.5, w, 4, QStringLiteral("Telefone   : [Venda.TELEFO_CLI]"), 7))
        .add(texto(x, 8.5, w, 7.5, QStringLiteral("Endereço : [Venda.ENDERECOCLI] - [Venda.BAIRROCLI]"), 7).wrap(false))
        .add(negrito(x, 17, 37, 4, QStringLiteral("Descrição do Produto"), 7))
        .add(negrito(x + 37, 17, 13, 4, QStringLiteral("Quantid."), 7).alignRight())
        .add(negrito(x + 50, 17, 16, 4, QStringLiteral("Valor Unit."), 7).alignRight())
        .add(negrito(x + 66, 17, 12, 4, QStringLiteral("Desc."), 7).alignRight())
        .add(negrito(x + 78, 17, w - 78, 4, QStringLiteral("Valor Total"), 7).alignRight())
        .add(Element::line(x, 21.5, x + w, 21.5));

    r.addBand(BandKind::Detail, 4, QStringLiteral("Itens"))
        .add(texto(x, 0, 37, 4, QStringLiteral("[DESCRICAO_PROD]"), 7))
        .add(valor(x + 37, 0, 13, 4, QStringLiteral("[QUANTIDADE]"), kQuantidade, 7))
        .add(valor(x + 50, 0, 16, 4, QStringLiteral("[VALOR_UNITARIO]"), kMoeda, 7))
        .add(valor(x + 66, 0, 12, 4, QStringLiteral("[DESCONTO_UNITARIO]"), kMoeda, 7))
        .add(valor(x + 78, 0, w - 78, 4, QStringLiteral("[TOTAL_UNITARIO]"), kMoeda, 7));

    r.addAggregate(QStringLiteral("NumItens"), AggregateFunction::Count, {});
    r.addBand(BandKind::Summary, 26, QStringLiteral("Resumo"))
        .add(Element::line(x, 0.5, x + w, 0.5))
        .add(texto(x, 1.5, 45, 4, QStringLiteral("Tot de Itens : [NumItens]"), 7))
        .add(valor(x + 45, 1.5, w - 45, 4, QStringLiteral("Desconto : [DESCONTO|#,0.00]"), {}, 7))
        .add(valor(x + 45, 5.5, w - 45, 4, QStringLiteral("Frete : [FRETE|#,0.00]"), {}, 7))
        .add(valor(x + 45, 9.5, w - 45, 4, QStringLiteral("Valor Total : [TOTAL_VENDA|#,0.00]"), {}, 7).bold())
        .add(texto(x, 13.5, w, 4, QStringLiteral("Forma Pag. : [FORMAPAGAMENTO]"), 7))
        .add(texto(x, 18, w, 4, QStringLiteral("[MENS_VENDA]"), 7).wrap());
    return r;
}

Report layoutCupom80()
{
    constexpr double x = 2, w = 76;
    Report r;
    r.title = QStringLiteral("Venda - Cupom");
    r.page = Page::custom(80, 300);
    r.page.marginLeft = r.page.marginTop = r.page.marginRight = 0;
    r.page.marginBottom = 5;

    r.addBand(BandKind::Title, 23, QStringLiteral("Empresa"))
        .add(negrito(x, 1, w, 4, QStringLiteral("[Venda.RAZAO]"), 8).alignCenter())
        .add(texto(x, 5, w, 3.5, QStringLiteral("[Venda.ENDERECO]"), 7).alignCenter())
        .add(texto(x, 8.5, w, 3.5, QStringLiteral("Cep : [Venda.CEP] - [Venda.CIDADE] - [Venda.ESTADO]"), 7).alignCenter())
        .add(texto(x, 12, w, 3.5, QStringLiteral("[Venda.BAIRRO]"), 7))
        .add(texto(x, 15.5, w, 3.5, QStringLiteral("Tel.: [Venda.TELEFONE1]"), 7))
        .add(Element::line(x, 20, x + w, 20));
    Band &venda = r.addBand(BandKind::Child, 17, QStringLiteral("Venda"));
    venda.parent = QStringLiteral("Empresa");
    venda.add(texto(x, 0.5, 34, 3.5, QStringLiteral("N Orc. : [Venda.ID_CONTROLE|0000000000]"), 7))
        .add(texto(x + 34, 0.5, 24, 3.5, QStringLiteral("Data : [Venda.DATA]"), 7))
        .add(texto(x + 58, 0.5, w - 58, 3.5, QStringLiteral("[Venda.HORA]"), 7).alignRight())
        .add(texto(x, 4.5, w, 3.5, QStringLiteral("Cliente    : [Venda.NOME_CLI]"), 7))
        .add(Element::line(x, 8.5, x + w, 8.5))
        .add(negrito(x, 9, 14, 3.5, QStringLiteral("Codigo"), 7))
        .add(negrito(x + 14, 9, w - 14, 3.5, QStringLiteral("Descricao do Produto"), 7))
        .add(negrito(x, 12.5, 18, 3.5, QStringLiteral("Unitario"), 7).alignRight())
        .add(negrito(x + 18, 12.5, 16, 3.5, QStringLiteral("Qtd."), 7).alignRight())
        .add(negrito(x + 34, 12.5, 19, 3.5, QStringLiteral("Desconto"), 7).alignRight())
        .add(negrito(x + 53, 12.5, w - 53, 3.5, QStringLiteral("Tot. Item"), 7).alignRight())
        .add(Element::line(x, 16.5, x + w, 16.5));

    r.addBand(BandKind::Detail, 7.5, QStringLiteral("Itens"))
        .add(texto(x, 0.25, 14, 3.5, QStringLiteral("[ID_PRODUTO]"), 7))
        .add(texto(x + 14, 0.25, w - 14, 3.5, QStringLiteral("[DESCRICAO_PROD]"), 7))
        .add(valor(x, 3.75, 18, 3.5, QStringLiteral("[VALOR_UNITARIO]"), kMoeda, 7))
        .add(valor(x + 18, 3.75, 16, 3.5, QStringLiteral("[QUANTIDADE]"), kQuantidade, 7))
        .add(valor(x + 34, 3.75, 19, 3.5, QStringLiteral("[DESCONTO_UNITARIO]"), kMoeda, 7))
        .add(valor(x + 53, 3.75, w - 53, 3.5, QStringLiteral("[TOTAL_UNITARIO]"), kMoeda, 7));

    r.addAggregate(QStringLiteral("NumItens"), AggregateFunction::Count, {});
    // "..." near the foot keeps the paper running past the last text.
    r.addBand(BandKind::Summary, 72, QStringLiteral("Resumo"))
        .add(Element::line(x, 0.5, x + w, 0.5))
        .add(texto(x, 1.5, 30, 3.5, QStringLiteral("Tot de Itens"), 7))
        .add(texto(x + 30, 1.5, 15, 3.5, QStringLiteral("[NumItens]"), 7))
        .add(valor(x + 30, 5.5, w - 30, 3.5, QStringLiteral("Desconto : [DESCONTO|#,0.00]"), {}, 7))
        .add(valor(x + 30, 9.5, w - 30, 3.5, QStringLiteral("Frete : [FRETE|#,0.00]"), {}, 7))
        .add(valor(x + 30, 13.5, w - 30, 4, QStringLiteral("Valor Total : [TOTAL_VENDA|#,0.00]"), {}, 8).bold())
        .add(texto(x, 18, w, 3.5, QStringLiteral("[FormaPag1]"), 7))
        .add(texto(x, 22, w, 3.5, QStringLiteral("[FormaPag2]"), 7))
        .add(texto(x, 68, 10, 3.5, QStringLiteral("..."), 7));
    return r;
}

} // namespace vendas
