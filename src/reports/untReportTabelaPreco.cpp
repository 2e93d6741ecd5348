#include "reports/untReportTabelaPreco.h"

#include "data/untDados.h"
#include "kit/impressao/FonteRelatorio.h"

#include <QWidget>

using namespace qel::report;

namespace {

constexpr double kLargura = 195.9; // Letter portrait less 10 mm each side

Report layout(bool agrupado)
{
    Report r;
    r.title = QStringLiteral("TABELA DE PREÇO");
    r.page.paper = PaperSize::Letter;
    relatorios::cabecalhoPadrao(r, kLargura);
    r.addBand(BandKind::ColumnHeader, 6)
        .add(Element::textAt(0, 0, 28, 5, QStringLiteral("Código")).bold())
        .add(Element::textAt(28, 0, 85, 5, QStringLiteral("Descrição do Produto")).bold())
        .add(Element::textAt(113, 0, 45, 5, QStringLiteral("Tipo Poduto")).bold())
        .add(Element::textAt(158, 0, 12, 5, QStringLiteral("Unid.")).bold())
        .add(Element::textAt(170, 0, 25.9, 5, QStringLiteral("Preço Unitário")).bold().alignRight())
        .add(Element::line(0, 5.5, kLargura, 5.5));
    if (agrupado) {
        Band &grupo = r.addBand(BandKind::GroupHeader, 7, QStringLiteral("Grupo"));
        grupo.groupKey = QStringLiteral("[DESCRICAO]");
        grupo.add(Element::textAt(0, 1.5, kLargura, 5, QStringLiteral("[COD_GRUPO] - [DESCRICAO]")).bold());
    }
    r.addBand(BandKind::Detail, 5)
        .add(Element::textAt(0, 0, 28, 5, QStringLiteral("[ID_PRODUTO]")))
        .add(Element::textAt(28, 0, 85, 5, QStringLiteral("[DESCRICAO_PRODUTO]")))
        .add(Element::textAt(113, 0, 45, 5, QStringLiteral("[DESCRICAO]")))
        .add(Element::textAt(158, 0, 12, 5, QStringLiteral("[COD_UNIDADE]")))
        .add(Element::textAt(170, 0, 25.9, 5, QStringLiteral("[PRECO_VENDA]"))
                 .format(agrupado ? QStringLiteral("#,0.00") : QStringLiteral("R$ #,0.00"))
                 .alignRight());
    r.addBand(BandKind::Summary, 8)
        .add(Element::line(0, 1, kLargura, 1))
        .add(Element::textAt(0, 2, 80, 5, QStringLiteral("Total de Itens : [TotalItens]")).bold());
    r.addAggregate(QStringLiteral("TotalItens"), AggregateFunction::Count, {});
    return r;
}

} // namespace

TfrmReportTabelaPreco::TfrmReportTabelaPreco(QWidget *parent)
    : QObject(parent)
    , m_parent(parent)
    , m_cliente(std::make_unique<ds::ClientDataSet>(Dados->Conexao))
    , m_normal(layout(false))
    , m_agrupado(layout(true))
{
}

TfrmReportTabelaPreco::~TfrmReportTabelaPreco() = default;

relatorios::ConsultaRelatorio TfrmReportTabelaPreco::consulta(int ordem, bool agrupar, const QString &grupo)
{
    relatorios::ConsultaRelatorio consulta(
        QStringLiteral("Select P.*, T.* from PRODUTO P, GRUPO T where P.COD_GRUPO = T.COD_GRUPO "));
    if (!grupo.isEmpty() && agrupar)
        consulta.condicao(QStringLiteral("T.DESCRICAO = :GRUPO"), QStringLiteral("GRUPO"), grupo);
    consulta.ordenar(ordem == 0 ? QStringLiteral("T.DESCRICAO, P.ID_PRODUTO")
                                : QStringLiteral("T.DESCRICAO, P.DESCRICAO_PRODUTO"));
    return consulta;
}

QString TfrmReportTabelaPreco::montarConsulta(int ordem, bool agrupar, const QString &grupo, QString *parametroGrupo)
{
    const relatorios::ConsultaRelatorio montada = consulta(ordem, agrupar, grupo);
    if (parametroGrupo && !montada.parametros().isEmpty())
        *parametroGrupo = montada.parametros().constFirst().second.toString();
    return montada.sql();
}

void TfrmReportTabelaPreco::Imprimir(int Ordem, int Agrupar, const QString &Grupo)
{
    // No rows: this report shows nothing at all.
    relatorios::mostrarConsulta(*m_cliente, consulta(Ordem, Agrupar != 0, Grupo), Agrupar != 0 ? m_agrupado : m_normal,
                                m_parent);
}
