#include "Fixtures.h"

namespace fixtures {

QDateTime printedAt()
{
    return QDateTime(QDate(2024, 3, 15), QTime(10, 30, 0));
}

PriceList::PriceList()
{
    rows.setFields({"COD_GRUPO", "DESCRICAO", "ID_PRODUTO", "DESCRICAO_PRODUTO", "PRECO_VENDA"});
    const QList<std::tuple<int, QString, QString, QString, double>> products = {
        {1, "FERRAGENS", "001", "PARAFUSO 3/8", 1.5},
        {1, "FERRAGENS", "002", "PORCA SEXTAVADA", 0.25},
        {1, "FERRAGENS", "003", "ARRUELA LISA", 0.125},
        {1, "FERRAGENS", "004", "DOBRADICA 3\"", 12.9},
        {2, "TINTAS", "010", "TINTA ACRILICA 18L", 1234.5},
        {2, "TINTAS", "011", "TINTA ESMALTE 3,6L", 89.9},
        {2, "TINTAS", "012", "ROLO DE LA", 15},
        {2, "TINTAS", "013", "PINCEL 2\"", 6.75},
        {2, "TINTAS", "014", "THINNER 900ML", 22.3},
        {3, "ELETRICA", "020", "FIO 2,5MM ROLO", 189.9},
        {3, "ELETRICA", "021", "TOMADA 10A", 8.45},
        {3, "ELETRICA", "022", "INTERRUPTOR SIMPLES", 7.2},
        {3, "ELETRICA", "023", "DISJUNTOR 20A", 18},
        {3, "ELETRICA", "024", "LAMPADA LED 9W", 9.99},
        {3, "ELETRICA", "025", "FITA ISOLANTE", 4.5},
        {3, "ELETRICA", "026", "CANALETA 2M", 11.1},
        {3, "ELETRICA", "027", "PLUGUE MACHO", 3.35},
    };
    for (const auto &[group, groupName, id, name, price] : products)
        rows.appendRow({group, groupName, id, name, price});

    report.title = QStringLiteral("TABELA DE PREÇO");
    report.page = Page::custom(120, 90);
    report.page.marginLeft = report.page.marginRight = 5;
    report.page.marginTop = report.page.marginBottom = 5;
    report.variables.insert(QStringLiteral("Empresa"), QStringLiteral("CASA DAS FERRAMENTAS LTDA"));

    report.addBand(BandKind::PageHeader, 10)
        .add(Element::textAt(0, 0, 70, 5, "[Empresa]").bold())
        .add(Element::textAt(70, 0, 40, 5, "Data : [Date]").alignRight())
        .add(Element::textAt(0, 5, 70, 5, "[Title]"))
        .add(Element::textAt(70, 5, 40, 5, "Página [Page] de [Pages]").alignRight());
    report.addBand(BandKind::ColumnHeader, 5)
        .add(Element::textAt(0, 0, 15, 5, "Código").bold())
        .add(Element::textAt(15, 0, 65, 5, "Descrição do Produto").bold())
        .add(Element::textAt(80, 0, 30, 5, "Preço Unitário").bold().alignRight())
        .add(Element::line(0, 4.8, 110, 4.8));
    Band &head = report.addBand(BandKind::GroupHeader, 6);
    head.groupKey = QStringLiteral("[COD_GRUPO]");
    head.add(Element::textAt(0, 1, 110, 5, "[COD_GRUPO] - [DESCRICAO]").bold());
    report.addBand(BandKind::Detail, 5)
        .add(Element::textAt(0, 0, 15, 5, "[ID_PRODUTO]"))
        .add(Element::textAt(15, 0, 65, 5, "[DESCRICAO_PRODUTO]"))
        .add(Element::textAt(80, 0, 30, 5, "[PRECO_VENDA]").format("R$ #,0.00").alignRight());
    report.addBand(BandKind::GroupFooter, 6)
        .add(Element::textAt(15, 0, 65, 5, "Itens do grupo : [ItensGrupo]"))
        .add(Element::textAt(80, 0, 30, 5, "[SomaGrupo]").format("#,0.00").alignRight().bold());
    report.addBand(BandKind::Summary, 6)
        .add(Element::textAt(15, 0, 65, 5, "Total de Itens : [TotalItens]").bold())
        .add(Element::textAt(80, 0, 30, 5, "[SomaGeral]").format("R$ #,0.00").alignRight().bold());
    report.addBand(BandKind::PageFooter, 5)
        .add(Element::line(0, 0.5, 110, 0.5))
        .add(Element::textAt(0, 1, 110, 4, "Emitido às [Time]").size(7));
    report.addAggregate("SomaGrupo", AggregateFunction::Sum, "PRECO_VENDA", AggregateReset::Group, 0);
    report.addAggregate("ItensGrupo", AggregateFunction::Count, {}, AggregateReset::Group, 0);
    report.addAggregate("TotalItens", AggregateFunction::Count, {});
    report.addAggregate("SomaGeral", AggregateFunction::Sum, "PRECO_VENDA");

    data.master = &rows;
    data.printedAt = printedAt();
}

Labels::Labels()
{
    rows.setFields({"NOME_CLI", "ENDERE_CLI", "BAIRRO_CLI", "CEP_CLI", "CIDADE_CLI", "ESTADO_CLI"});
    rows.appendRow({});
    rows.appendRow({});
    rows.appendRow({"ANA PAULA SOUZA", "RUA DAS FLORES, 12", "CENTRO", "37500-000", "ITAJUBÁ", "MG"});
    rows.appendRow({"BRUNO LIMA", "AV. BRASIL, 1500", "JARDIM", "01430-001", "SÃO PAULO", "SP"});
    rows.appendRow({"CARLA DIAS", "RUA XV, 7", "BOQUEIRÃO", "80020-310", "CURITIBA", "PR"});
    rows.appendRow({"DANIEL ROCHA", "RUA A, 1", "VILA NOVA", "13000-000", "CAMPINAS", "SP"});
    rows.appendRow({"EVA MARTINS", "RUA B, 2", "CENTRO", "29000-000", "VITÓRIA", "ES"});

    report.title = QStringLiteral("Etiquetas");
    report.page = Page::custom(100, 60);
    report.page.marginLeft = report.page.marginRight = 3;
    report.page.marginTop = report.page.marginBottom = 3;
    report.page.columns = 2;
    report.page.columnGap = 4;
    report.addBand(BandKind::Detail, 18)
        .add(Element::textAt(0, 1, 45, 5, "[NOME_CLI]").alignCenter().bold())
        .add(Element::textAt(0, 6, 45, 5, "[ENDERE_CLI] - [BAIRRO_CLI]").when("[NOME_CLI]"))
        .add(Element::textAt(0, 11, 45, 5, "[CEP_CLI] [CIDADE_CLI]/[ESTADO_CLI]").when("[NOME_CLI]"));
    data.master = &rows;
    data.printedAt = printedAt();
}

Orders::Orders()
{
    orders.setFields({"NUMOS", "NOME_CLI", "OBSERVACAO"});
    orders.appendRow({101, "JOSE PEREIRA", "Trocar o óleo e verificar os freios dianteiros antes da entrega ao cliente."});
    orders.appendRow({102, "MARIA ALVES", QVariant()});
    orders.appendRow({103, "PEDRO SANTOS", "Sem peças."});
    items.setFields({"NUMOS", "DESCRICAO", "VALOR"});
    items.appendRow({101, "OLEO 5W30", 45.9});
    items.appendRow({102, "PASTILHA DE FREIO", 120.0});
    items.appendRow({101, "FILTRO DE OLEO", 32.1});
    items.appendRow({102, "MAO DE OBRA", 80.0});
    items.appendRow({101, "MAO DE OBRA", 60.0});

    report.title = QStringLiteral("Ordens de Serviço");
    report.page.marginLeft = report.page.marginRight = 10;
    report.addBand(BandKind::PageHeader, 8).add(Element::textAt(0, 0, 190, 6, "[Title]").bold().size(12));
    Band &detail = report.addBand(BandKind::Detail, 6, "os");
    detail.keepTogether = true;
    detail.add(Element::textAt(0, 0, 40, 6, "O.S. [NUMOS|000000]").bold())
        .add(Element::textAt(40, 0, 150, 6, "Cliente : [NOME_CLI]"));
    Band &child = report.addBand(BandKind::Child, 5, "obs");
    child.parent = QStringLiteral("os");
    child.printWhen = QStringLiteral("[OBSERVACAO]");
    child.add(Element::textAt(10, 0, 60, 5, "[OBSERVACAO]").wrap());
    Band &subHead = report.addBand(BandKind::SubDetailHeader, 5, "itensCab");
    subHead.parent = QStringLiteral("itens");
    subHead.add(Element::textAt(10, 0, 100, 5, "Item"))
        .add(Element::textAt(110, 0, 30, 5, "Valor").alignRight());
    Band &sub = report.addBand(BandKind::SubDetail, 5, "itens");
    sub.dataSource = QStringLiteral("Itens");
    sub.masterField = QStringLiteral("NUMOS");
    sub.detailField = QStringLiteral("NUMOS");
    sub.add(Element::textAt(10, 0, 100, 5, "[Line]. [DESCRICAO]"))
        .add(Element::textAt(110, 0, 30, 5, "[VALOR]").format("#,0.00").alignRight());
    Band &subFoot = report.addBand(BandKind::SubDetailFooter, 6, "itensRod");
    subFoot.parent = QStringLiteral("itens");
    subFoot.add(Element::textAt(10, 0, 100, 5, "Total da O.S."))
        .add(Element::textAt(110, 0, 30, 5, "[TotalOS]").format("R$ #,0.00").alignRight());
    report.addBand(BandKind::Summary, 6).add(Element::textAt(0, 0, 140, 5, "Total geral : [TotalGeral|R$ #,0.00]"));
    Aggregate &perOrder = report.addAggregate("TotalOS", AggregateFunction::Sum, "VALOR", AggregateReset::MasterRow);
    perOrder.band = QStringLiteral("itens");
    Aggregate &all = report.addAggregate("TotalGeral", AggregateFunction::Sum, "VALOR");
    all.band = QStringLiteral("itens");

    data.master = &orders;
    data.sources.insert(QStringLiteral("ITENS"), &items);
    data.printedAt = printedAt();
}

LongList::LongList(int rowCount, bool pageCount)
{
    rows.setFields({"GRUPO", "ID_PRODUTO", "DESCRICAO", "QUANTIDADE", "TOTAL"});
    rows.reserve(rowCount);
    for (int i = 0; i < rowCount; ++i)
        rows.appendRow({i / 500 + 1, QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')),
                        QStringLiteral("PRODUTO DE TESTE NÚMERO %1").arg(i + 1), 1 + (i % 7) * 0.5,
                        12.34 + (i % 100) * 1.01});

    report.title = QStringLiteral("ITENS POR GRUPO");
    report.variables.insert(QStringLiteral("Empresa"), QStringLiteral("CASA DAS FERRAMENTAS LTDA"));
    report.addBand(BandKind::PageHeader, 16)
        .add(Element::textAt(0, 0, 145, 5, "[Empresa]").bold().size(10))
        .add(Element::textAt(145, 0, 45, 5, "Data : [Date]").alignRight())
        .add(Element::textAt(0, 6, 145, 6, "[Title]").bold().size(12))
        .add(Element::textAt(145, 5, 45, 5, "Hora : [Time]").alignRight())
        .add(Element::textAt(145, 10, 45, 5, pageCount ? "Pagina : [Page] de [Pages]" : "Pagina : [Page]").alignRight())
        .add(Element::line(0, 15.5, 190, 15.5, 0.3));
    Band &head = report.addBand(BandKind::GroupHeader, 6);
    head.groupKey = QStringLiteral("[GRUPO]");
    head.add(Element::textAt(0, 1, 190, 5, "Grupo [GRUPO]").bold());
    report.addBand(BandKind::Detail, 4.5)
        .add(Element::textAt(0, 0, 25, 4.5, "[ID_PRODUTO]"))
        .add(Element::textAt(25, 0, 105, 4.5, "[DESCRICAO]"))
        .add(Element::textAt(130, 0, 25, 4.5, "[QUANTIDADE]").format("#,0.000").alignRight())
        .add(Element::textAt(155, 0, 35, 4.5, "[TOTAL]").format("R$ #,0.00").alignRight());
    report.addBand(BandKind::GroupFooter, 6)
        .add(Element::textAt(155, 0, 35, 5, "[SomaGrupo]").format("#,0.00").alignRight().bold());
    report.addBand(BandKind::Summary, 6)
        .add(Element::textAt(0, 0, 100, 5, "Total de Itens : [Itens]").bold())
        .add(Element::textAt(155, 0, 35, 5, "[SomaGeral]").format("R$ #,0.00").alignRight().bold());
    report.addAggregate("SomaGrupo", AggregateFunction::Sum, "TOTAL", AggregateReset::Group, 0);
    report.addAggregate("SomaGeral", AggregateFunction::Sum, "TOTAL");
    report.addAggregate("Itens", AggregateFunction::Count, {});
    data.master = &rows;
    data.printedAt = printedAt();
}

} // namespace fixtures
