/*
 * Builds the SQL and bound parameters for the order history and for one order's lines, and runs
 * two database operations itself: the debt check and the delete. The two query builders touch no
 * connection; they return a ConsultaOS for the caller to run. Text typed in the filter travels
 * only as a parameter, while the SQL is put together from fixed pieces. The debt check reads in a
 * read-only transaction of its own, and the delete does its check and its changes inside one unit
 * of work.
 */
#include "sales/os/HistoricoOS.h"

#include "data/untDados.h"
#include "kit/documento/ConsultasEstoque.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/UnitOfWork.h"
#include "platform/firebird/Statement.h"
#include "platform/widgets/Messages.h"
#include "util/untBiblioteca.h"

#include <QStringList>

namespace vendas {

namespace {

// A typed code as the INTEGER it is bound as; one that is no whole number
// is bound as NULL, which equals nothing.
QVariant codigoInteiro(const QString &texto)
{
    const std::optional<int> numero = documento::numeroInteiro(texto);
    return numero ? QVariant(*numero) : QVariant();
}

// Joins the conditions with AND and leaves a trailing space, because ORDER BY is appended straight
// after it. With no condition it gives an empty string, so the query has no WHERE at all.
QString onde(const QStringList &condicoes)
{
    return condicoes.isEmpty() ? QString() : QStringLiteral("WHERE ") + condicoes.join(QStringLiteral(" AND ")) + u' ';
}

} // namespace

ConsultaOS consultaHistoricoOS(const FiltroHistoricoOS &filtro)
{
    ConsultaOS c;
    QStringList condicoes;
    // Blank and invalid differ here: a blank code adds no condition and leaves the filter open,
    // while "abc" adds the condition with a NULL parameter and so matches no order.
    if (!AllTrim(filtro.cliente).isEmpty()) {
        condicoes << QStringLiteral("O.CLIENTE = :CLIENTE");
        c.parametros.insert(QStringLiteral("CLIENTE"), codigoInteiro(filtro.cliente));
    }
    if (!AllTrim(filtro.veiculo).isEmpty()) {
        condicoes << QStringLiteral("O.ID_VEICULO = :VEICULO");
        c.parametros.insert(QStringLiteral("VEICULO"), codigoInteiro(filtro.veiculo));
    }
    // TipoHistorico::Todas adds no condition, so it also lists orders whose FECHADO is neither 'N'
    // nor 'S'.
    if (filtro.tipo == TipoHistorico::Aberto)
        condicoes << QStringLiteral("O.FECHADO = 'N'");
    else if (filtro.tipo == TipoHistorico::Finalizado)
        condicoes << QStringLiteral("O.FECHADO = 'S'");
    // NUMOS breaks ties between orders issued at the same DATAEMISSAO, which keeps the listing
    // order stable.
    c.sql = QStringLiteral("SELECT O.NUMOS, O.DATAEMISSAO, C.NOME_CLI, V.DESCRICAO AS PLACA, V.MODELO, O.ODOMETRO, "
                           "O.TOTAL, F.DESCRICAO AS FORMA_PAGAMENTO, O.DATAENTREGA, O.FECHADO, C.TELEFO_CLI, "
                           "C.CELULAR_CLI FROM ORDESERV O "
                           "LEFT JOIN CLIENTE C ON C.CODIGO_CLI = O.CLIENTE "
                           "LEFT JOIN VEICULO V ON V.CHAVE = O.ID_VEICULO "
                           "LEFT JOIN FORMA_PAGAMENTO F ON F.COD_PAGAMENTO = O.PAGAMENTO ")
        + onde(condicoes) + QStringLiteral("ORDER BY O.DATAEMISSAO DESC, O.NUMOS DESC");
    return c;
}

ConsultaOS consultaLinhasOS(int numos)
{
    // COALESCE takes the employee's name first and the supplier's when that is NULL; with neither,
    // EXECUTANTE is NULL and the line is still listed. CHAVE settles lines that share one ORDEM.
    return {QStringLiteral("SELECT I.ORDEM, I.PRODUTO, I.DESCPRODUTO, I.UNIDADE, I.QUANT, I.VALOR, I.TOTAL, "
                           "COALESCE(FU.NOME_FUNCIONARIO, FO.NOME_FOR) AS EXECUTANTE FROM ITENSERV I "
                           "LEFT JOIN FUNCIONARIO FU ON FU.ID_FUNCIONARIO = I.FUNCIONARIO "
                           "LEFT JOIN FORNECEDOR FO ON FO.CODIGO_FOR = I.FORNECEDOR "
                           "WHERE I.NUMOS = :NUMOS ORDER BY I.ORDEM, I.CHAVE"),
            {{QStringLiteral("NUMOS"), numos}}};
}

bool ordemEmDebito(fb::Connection &conexao, int numos)
{
    // Nothing is written here, so the transaction is opened read-only.
    fb::TransactionOptions leitura;
    leitura.readOnly = true;
    fb::Transaction transacao(conexao, leitura);
    // A settled title is no debt; one partly paid, open or without status is.
    fb::Statement consulta(transacao, QStringLiteral("SELECT FIRST 1 1 FROM CONTA_RECEBER WHERE NUM_OS = ? "
                                                     "AND COALESCE(STATUS, 'N') <> 'S'"));
    // COALESCE in the query turns a missing STATUS into 'N'. Without it, NULL <> 'S' would be
    // unknown and the title would be skipped. One matching row is enough: titles with 'S' and NULL
    // give true, two with 'S' give false.
    consulta.setParam(0, numos);
    fb::ResultSet linha = consulta.open(transacao);
    const bool emDebito = linha.next();
    linha.close();
    transacao.commit();
    return emDebito;
}

ExclusaoOS excluirOrdemServico(TDados &dados, int numos, QWidget *parent)
{
    // The lambda reports its outcome through this variable, captured by reference; its own return
    // value only tells the unit of work whether to keep the changes.
    ExclusaoOS resultado = ExclusaoOS::Falhou;
    try {
        ds::UnitOfWork::run(dados.Conexao, [&](ds::UnitOfWork &unidade) {
            fb::Transaction &t = unidade.transaction();
            // Locked until the end: nobody finishes it while it goes.
            fb::Statement estado(t, QStringLiteral("SELECT FECHADO FROM ORDESERV WHERE NUMOS = ? WITH LOCK"));
            estado.setParam(0, numos);
            fb::ResultSet linha = estado.open(t);
            if (!linha.next()) {
                resultado = ExclusaoOS::Ausente;
                return false;
            }
            // Trimmed so that a value padded with blanks still compares equal to "S".
            const QString fechado = linha.value(0).toString().trimmed();
            linha.close();
            if (fechado == QLatin1String("S")) {
                resultado = ExclusaoOS::Finalizada;
                return false;
            }
            // Both deletes take the order number as their single parameter and share the
            // transaction that holds the lock, so the order and its lines go together or not at
            // all.
            for (const char *sql : {"DELETE FROM ORDESERV WHERE NUMOS = ?", "DELETE FROM ITENSERV WHERE NUMOS = ?"}) {
                fb::Statement apagar(t, QLatin1String(sql));
                apagar.setParam(0, numos);
                apagar.execute(t);
            }
            resultado = ExclusaoOS::Excluida;
            return true;
        });
    } catch (const fb::Error &erro) {
        // Rolled back already: the message holds no lock.
        qel::msg::error(data::mensagemReconciliacao(ds::ApplyError::fromServer(erro), ds::UpdateKind::Delete).texto,
                        parent);
        // Returned directly instead of through resultado, which may already hold Excluida if the
        // error came after the lambda had finished.
        return ExclusaoOS::Falhou;
    }
    return resultado;
}

} // namespace vendas
