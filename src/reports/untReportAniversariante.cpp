/*
 * Lists customers with their birthday or contract start, both selected under the name DATA_ANIV.
 * The constructor builds two layouts that differ only in the last column. Imprimir copies one of
 * them, sets its title and period line, and shows it with the query built by consulta. The stored
 * layouts stay unchanged from one print to the next.
 */
#include "reports/untReportAniversariante.h"

#include "data/untDados.h"
#include "kit/impressao/FonteRelatorio.h"
#include "platform/format/DisplayFormat.h"
#include "platform/report/Elementos.h"
#include "reports/Listagens.h"

#include <QWidget>

using namespace qel::report;

namespace {

const QString kTotal = QStringLiteral("Total de Clientes Listados :");

// The three fixed columns take 160 of a total width of 190, which leaves 30 for the column given
// by the caller. [Periodo] is a variable that Imprimir fills before each print.
Report layout(const QString &ultimaColuna, const QString &ultimoCampo)
{
    Report r = listagens::colunas(QStringLiteral("Aniversariantes"),
                                  {{QStringLiteral("Nome do Cliente"), QStringLiteral("[NOME_CLI]"), 80},
                                   {QStringLiteral("Telefone"), QStringLiteral("[TELEFO_CLI]"), 30},
                                   {QStringLiteral("E-mail"), QStringLiteral("[EMAIL_CLI]"), 50},
                                   {ultimaColuna, ultimoCampo, 30}},
                                  kTotal);
    listagens::linhaAcima(r, QStringLiteral("[Periodo]"));
    return r;
}

} // namespace

// The data set is opened on Dados->Conexao, so Dados must exist before this object is created.
TfrmReportAniversariante::TfrmReportAniversariante(QWidget *parent)
    : QObject(parent)
    , m_parent(parent)
    , m_cliente(std::make_unique<ds::ClientDataSet>(Dados->Conexao))
    , m_simplificado(layout(QStringLiteral("Contato"), QStringLiteral("[CONTATO_CLI]")))
    , m_aniversario(layout(QStringLiteral("Data Aniv."), QStringLiteral("[DATA_ANIV]")))
{
}

TfrmReportAniversariante::~TfrmReportAniversariante() = default;

relatorios::ConsultaRelatorio TfrmReportAniversariante::consulta(const QDate &dataIni, const QDate &dataFim,
                                                                const QString &ordem, const QString &status,
                                                                int tipoCliente, int listagem, const QString &mes)
{
    // listagem decides first: any value but 0 gives the birthday query, whatever tipoCliente
    // holds. With listagem 0, tipoCliente 1 selects the customers without a contract date and any
    // other value the contract listing.
    const bool contrato = listagem == 0;
    const bool avulso = contrato && tipoCliente == 1;
    QString base;
    if (!contrato)
        base = QStringLiteral("Select CODIGO_CLI, NOME_CLI, DATA_ANIV, EMAIL_CLI, TELEFO_CLI from CLIENTE where "
                              "CODIGO_CLI is not null ");
    else if (!avulso)
        base = QStringLiteral("Select CODIGO_CLI, NOME_CLI, DATA_CONTRATO_CLI AS DATA_ANIV, CONTATO_CLI, EMAIL_CLI, "
                              "TELEFO_CLI from CLIENTE where CODIGO_CLI is not null ");
    else
        base = QStringLiteral("Select CODIGO_CLI, NOME_CLI, DATA_CONTRATO_CLI AS DATA_ANIV, EMAIL_CLI, TELEFO_CLI "
                              "from CLIENTE where CODIGO_CLI is not null and DATA_CONTRATO_CLI is null ");
    relatorios::ConsultaRelatorio consulta(base);
    // Customers without a contract have a null date, which no period can match, so that listing
    // skips both limits. Elsewhere two valid dates win over the month; with one date missing and
    // an empty month nothing is limited. The contract period has to name DATA_CONTRATO_CLI,
    // because DATA_ANIV is also a real column of CLIENTE.
    if (!avulso) {
        // The stored date, year included.
        if (dataIni.isValid() && dataFim.isValid())
            consulta.periodo(contrato ? QStringLiteral("DATA_CONTRATO_CLI") : QStringLiteral("DATA_ANIV"),
                             QStringLiteral("P1"), QStringLiteral("P2"), dataIni, dataFim);
        else if (!mes.isEmpty())
            consulta.condicao(QStringLiteral("MES_CLIENTE = :MES"), QStringLiteral("MES"), mes);
    }
    // Any status other than "1" or "2" adds no condition, so both kinds of customer are listed.
    if (status == u"1" || status == u"2")
        consulta.condicao(QStringLiteral("STATUS_CLI = :STATUS"), QStringLiteral("STATUS"),
                          status == u"1" ? QStringLiteral("S") : QStringLiteral("N"));
    // "Data Aniv./Início": the column printed as the date, in every listing.
    consulta.ordenar(ordem == u"0"   ? QStringLiteral("CODIGO_CLI")
                     : ordem == u"2" ? QStringLiteral("DATA_ANIV")
                                     : QStringLiteral("NOME_CLI"));
    return consulta;
}

QString TfrmReportAniversariante::textoPeriodo(const QDate &dataIni, const QDate &dataFim, const QString &mes)
{
    // Same test as in consulta: one valid date alone is not enough, and the line then shows the
    // month.
    if (dataIni.isValid() && dataFim.isValid())
        return QStringLiteral("Período : %1 até %2").arg(qel::fmt::formatDate(dataIni), qel::fmt::formatDate(dataFim));
    return QStringLiteral("Mês : ") + mes;
}

void TfrmReportAniversariante::Imprimir(const QDate &DataIni, const QDate &DataFim, const QString &Ordem,
                                        const QString &Status, const QString &Titulo, int TipoCliente, int Listagem,
                                        const QString &Mes)
{
    // A copy, so that the title and the variable set below do not stay in the member. The layout
    // for TipoCliente 0 prints CONTATO_CLI, which only the contract query selects, so 0 has to
    // come with Listagem 0.
    Report relatorio = TipoCliente == 0 ? m_simplificado : m_aniversario;
    relatorio.title = Titulo;
    relatorio.variables.insert(QStringLiteral("Periodo"), textoPeriodo(DataIni, DataFim, Mes));
    relatorios::mostrarConsulta(*m_cliente, consulta(DataIni, DataFim, Ordem, Status, TipoCliente, Listagem, Mes),
                                relatorio, m_parent,
                                {.seVazio = relatorios::textoVazio(relatorios::MensagemVazio::SemDados)});
}
