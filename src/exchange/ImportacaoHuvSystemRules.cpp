/*
 * Copies eight dBase tables of a legacy system into the Firebird database, in a fixed order and
 * with one transaction per table. The run opens each file, checks its fields, turns every record
 * into a row and passes it to a group writer, which falls back to single rows when the database
 * refuses a group. Numbers of accepted orders and sales are kept in memory, and item lines are
 * taken only when their header is among them. Stock moved by item triggers is restored before the
 * commit. A failure stops the run, but tables already committed stay. The last function turns the
 * result into the closing message.
 */
#include "exchange/ImportacaoHuvSystemRules.h"

#include "data/untDados.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dbase/DbfTable.h"
#include "platform/firebird/BulkInsert.h"
#include "platform/firebird/Error.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/format/DisplayFormat.h"
#include "platform/format/Money.h"
#include "util/untBiblioteca.h"

#include <QDir>
#include <QHash>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace trocadados {

// The position in this list is the number itemDe returns and tabelaConcluida receives, so a change
// of order here needs the same change there.
QStringList itensImportacao()
{
    return {QStringLiteral("Produtos"), QStringLiteral("Clientes"), QStringLiteral("Veículos"),
            QStringLiteral("Fornecedores"), QStringLiteral("Ordem de Serviço"), QStringLiteral("Vendas")};
}

namespace {

using qel::dbase::DbfReader;

// Rows held in memory before a group is sent. 600 rows go as 256, 256 and a last 88, which only
// the closing gravar() call sends.
constexpr int kLinhasPorGrupo = 256;

// For statements that run once and return nothing of interest; it prepares anew on each call, so
// repeated statements are kept as members instead.
void executar(fb::Transaction &tx, const QString &sql)
{
    fb::Statement s(tx, sql);
    s.execute(tx);
}

// Widths of a table's text columns, so that a longer legacy text is cut.
QHash<QString, int> larguras(fb::Transaction &tx, const QString &tabela)
{
    QHash<QString, int> resultado;
    fb::Statement s(tx, QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$CHARACTER_LENGTH "
                                       "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F "
                                       "ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                       "WHERE RF.RDB$RELATION_NAME = ? AND F.RDB$FIELD_TYPE IN (14, 37)"));
    // System tables store names in upper case, so the table name must be passed in upper case to
    // match.
    s.setParam(0, tabela);
    fb::ResultSet linhas = s.open(tx);
    while (linhas.next())
        resultado.insert(linhas.value(0).toString(), linhas.value(1).toInt());
    return resultado;
}

// Rows of one table in groups: a group goes under a savepoint in as few
// round trips as the engine allows; when the database refuses it, it is
// undone and written again row by row, each refused row reported.
class Gravador {
public:
    using Recusa = std::function<void(const QString &codigo, const fb::Error &erro)>;
    using Aceite = std::function<void(int marca)>;

    // `recusa` is called without a check and must be set; `aceite` may be empty. Both can run
    // inside adicionar() as well as gravar(), so whatever they capture must outlive the writer's
    // last call.
    Gravador(fb::Transaction &tx, const QString &tabela, const QStringList &colunas, Recusa recusa, Aceite aceite = {})
        : m_tx(tx), m_tabela(tabela), m_colunas(colunas), m_recusa(std::move(recusa)), m_aceite(std::move(aceite))
    {
        // Read once per writer. A column that is not text, or is not found, gets width 0, which
        // adicionar() takes as "do not cut".
        const QHash<QString, int> l = larguras(tx, tabela);
        for (const QString &c : colunas)
            m_larguras.push_back(l.value(c, 0));
    }

    // Values must stand in the order of the columns given to the constructor. `codigo` only names
    // the row in a refusal; `marca` is handed to `aceite` once the row is accepted, and the
    // default -1 asks for no such call.
    void adicionar(QVariantList valores, const QString &codigo, int marca = -1)
    {
        // Only QString values are cut: with width 40, a text of 55 characters keeps its first 40.
        // Numbers, dates and byte arrays pass unchanged.
        for (int i = 0; i < valores.size() && i < int(m_larguras.size()); ++i)
            if (m_larguras[i] > 0 && valores.at(i).typeId() == QMetaType::QString)
                valores[i] = valores.at(i).toString().left(m_larguras[i]);
        m_linhas.push_back({std::move(valores), codigo, marca});
        if (int(m_linhas.size()) >= kLinhasPorGrupo)
            gravar();
    }

    // Must be called once more after the last adicionar(), since a group that is not full is
    // otherwise never written: there is no destructor that does it. With nothing pending it does
    // nothing, so an extra call is harmless.
    void gravar()
    {
        if (m_linhas.empty())
            return;
        // Prepared at the first group and reused; a table without rows prepares neither statement.
        if (!m_marcar) {
            m_marcar = std::make_unique<fb::Statement>(m_tx, QStringLiteral("SAVEPOINT GRUPO_IMPORTACAO"));
            m_liberar =
                std::make_unique<fb::Statement>(m_tx, QStringLiteral("RELEASE SAVEPOINT GRUPO_IMPORTACAO ONLY"));
        }
        // Outside the try block on purpose of control flow: an error here is no refusal of rows,
        // so it goes up to the caller and ends the table.
        m_marcar->execute(m_tx);
        bool grupoAceito = true;
        try {
            // Kept from group to group: its block is prepared once.
            if (!m_bloco)
                m_bloco = std::make_unique<fb::BulkInsert>(m_tx, m_tabela, m_colunas);
            for (const Linha &l : m_linhas)
                m_bloco->addRow(l.valores);
            // Must stay inside the try block, and before the savepoint is released: rows may only
            // be counted as accepted once the block has been sent without an error.
            m_bloco->flush();
        } catch (const fb::Error &) {
            grupoAceito = false;
            m_bloco.reset(); // its rows are not known to be gone: a new one
        }
        if (grupoAceito) {
            // ONLY releases just this savepoint. Without the release, the next group would set the
            // same name again on top of it.
            m_liberar->execute(m_tx);
            // Accepted rows are reported only now, when the whole group is in; reporting them
            // while adding would also name rows that a later refusal undoes.
            for (const Linha &l : m_linhas)
                aceitar(l);
        } else {
            // Removes whatever part of the group did get in. Without it, the row by row pass would
            // insert those rows a second time.
            executar(m_tx, QStringLiteral("ROLLBACK TO SAVEPOINT GRUPO_IMPORTACAO"));
            // Rolling back to a savepoint leaves the savepoint itself in place, so it is released
            // here too.
            m_liberar->execute(m_tx);
            umaAUma();
        }
        m_linhas.clear();
    }

private:
    // One pending row, kept until its group is settled because a refused group needs the values
    // again.
    struct Linha {
        QVariantList valores;
        QString codigo;
        int marca;
    };

    // The one place where a row counts as written, shared by the group path and the single row
    // path, so a row that goes through both is counted once.
    void aceitar(const Linha &l)
    {
        ++m_gravadas;
        if (m_aceite && l.marca >= 0)
            m_aceite(l.marca);
    }

    // A failing statement undoes only itself: the transaction goes on.
    void umaAUma()
    {
        // Built only when a first group is refused. For SERVICO it reads INSERT INTO SERVICO
        // (CODIGO, DESCRICAO, REF_SERVICO) VALUES (?, ?, ?).
        if (!m_umaLinha) {
            QStringList marcas;
            for (int i = 0; i < m_colunas.size(); ++i)
                marcas << QStringLiteral("?");
            m_umaLinha = std::make_unique<fb::Statement>(
                m_tx, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(m_tabela, m_colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
        }
        for (const Linha &l : m_linhas) {
            try {
                // The statement is reused, so each row must set every parameter; a row with fewer
                // values than columns would leave earlier ones in place.
                for (int i = 0; i < l.valores.size(); ++i)
                    m_umaLinha->setParam(i, l.valores.at(i));
                m_umaLinha->execute(m_tx);
                aceitar(l);
            } catch (const fb::Error &erro) {
                // The loop goes on after a refusal: in a group of 256 with one bad row, 255 are
                // written and one is reported.
                m_recusa(l.codigo, erro);
            }
        }
    }

public:
    // Complete only after the last gravar(); rows still pending are not in it.
    int gravadas() const { return m_gravadas; }

private:
    fb::Transaction &m_tx;
    QString m_tabela;
    QStringList m_colunas;
    Recusa m_recusa;
    Aceite m_aceite;
    // Parallel to m_colunas: entry i is the width of column i, or 0 for no limit.
    std::vector<int> m_larguras;
    std::vector<Linha> m_linhas;
    std::unique_ptr<fb::Statement> m_umaLinha;
    std::unique_ptr<fb::Statement> m_marcar, m_liberar;
    std::unique_ptr<fb::BulkInsert> m_bloco;
    int m_gravadas = 0;
};

// Values of the current legacy record, by field name.
class Registro {
public:
    // Holds a reference, not a copy: the reader must outlive it, and each call sees the record
    // that the reader's next() last moved to.
    explicit Registro(const DbfReader &t)
        : m_t(t)
    {
    }
    QString texto(const char *campo) const { return m_t.value(QLatin1String(campo)).toString(); }
    // A whole number; null when the legacy field is blank.
    QVariant inteiro(const char *campo) const
    {
        const QVariant v = m_t.value(QLatin1String(campo));
        if (v.isNull())
            return QVariant();
        // Rounds to the nearest whole number, halves away from zero: 12.4 gives 12 and 12.5 gives
        // 13.
        return QVariant(qint64(std::llround(v.toDouble())));
    }
    // The key as text without decimals, so 42.0 gives "42"; a blank field gives an empty string,
    // which callers test for.
    QString codigo(const char *campo) const
    {
        const QVariant v = inteiro(campo);
        return v.isNull() ? QString() : QString::number(v.toLongLong());
    }
    // Money or a quantity: four decimals; a blank field is 0.
    double valor(const char *campo) const
    {
        const QVariant v = m_t.value(QLatin1String(campo));
        return v.isNull() ? 0.0 : qel::Money::fromDouble(v.toDouble()).toDouble();
    }
    // A blank date becomes a null that still carries the date type, rather than an untyped one.
    QVariant data(const char *campo) const
    {
        const QVariant v = m_t.value(QLatin1String(campo));
        return v.isNull() ? QVariant(QMetaType(QMetaType::QDate)) : v;
    }
    bool temData(const char *campo) const { return !m_t.value(QLatin1String(campo)).isNull(); }

private:
    const DbfReader &m_t;
};

// Empty parts keep their separators: "a", "" and "b" joined with a space give "a", two spaces and
// "b".
QString juntar(const QStringList &partes, const QString &separador)
{
    return partes.join(separador);
}

QVariant nulo()
{
    return QVariant();
}

// The same wording that refused rows get, used for an error that ends a whole table.
QString textoErro(const fb::Error &erro)
{
    return data::mensagemReconciliacao(ds::ApplyError::fromServer(erro), ds::UpdateKind::Insert).texto;
}

// A legacy file and the fields it must have. A field read in the import but absent from this list
// would escape the check made before the import starts.
struct Tabela {
    const char *arquivo;
    QStringList campos; // the fields read
};

// The index in this list is the table number used by the switch in executar(), by geradorDe() and
// by itemDe(), so all four must change together. Order files come before their lines (4 before 5,
// 6 before 7), because the lines are checked against the headers accepted earlier in the run.
const QList<Tabela> &tabelas()
{
    static const QList<Tabela> lista{
        {"PRODUTOS.DBF",
         {"CODIGO", "REFERENCIA", "BARRA", "DESCRICAO", "TIPO", "UNIDADE", "MARCA", "P_CUSTO", "P_VENDA", "ATACADO",
          "QUANTIDADE", "DESCONTO", "MENSAGEM", "DATA", "LOCALIZA"}},
        {"CLIENTES.DBF",
         {"COD", "NOM", "EST", "TEL1", "RUA", "BAI", "CID", "UF", "CPL", "CEP", "FAX", "CEL", "CTO", "EMAIL", "CGC",
          "CPF", "IE", "OBS1", "OBS2", "OBS3", "OBS4", "OBS5", "OBS6", "OBS7", "DATA", "DATANASC"}},
        {"PLACA.DBF", {"REGISTRO", "CODCLI", "MARCA", "MODELO", "EQUIPA"}},
        {"FORNECE.DBF",
         {"COD", "NOM", "EST", "TEL1", "RUA", "BAI", "CID", "UF", "CPL", "CEP", "FAX", "CEL", "CTO", "EMAIL", "HOME",
          "CGC", "IE", "OBS1", "OBS2", "OBS3", "OBS4", "OBS5", "OBS6", "DATA"}},
        {"ORDEM.DBF",
         {"NUMERO", "DATAENT", "HORAENT", "DATASAI", "CODCLI", "CODEQUI", "EQUIPA", "CODMOD", "MODELO", "MARCA",
          "SERIE", "TECNICO", "VLRPROD", "VLRSERV", "TOTAL", "CONTROLE"}},
        {"ORDEM2.DBF", {"NUMERO", "TIPO", "CODPRO", "DESCRICAO", "CUSTO", "VALOR", "QUANTIA", "TOTAL", "CODTEC"}},
        {"VENDA.DBF", {"NUMERO", "DATA", "HORA", "CODCLI", "TECNICO", "DESCONTO", "TOTAL", "CONTROLE"}},
        {"VENDA2.DBF", {"NUMERO", "TIPO", "CODPRO", "DESCRICAO", "VALOR", "QUANTIA", "DESCONTO", "TOTAL"}},
    };
    return lista;
}

// The generator of each table and the key it restarts at.
struct Gerador {
    const char *nome;
    const char *maximo;
};

// Item lines (5 and 7) have no generator to restart. For table 0 it is the one of SERVICO,
// although the same file also fills PRODUTO.
std::optional<Gerador> geradorDe(int tabela)
{
    switch (tabela) {
    case 0: return Gerador{"GEN_SERVICO_ID", "SELECT MAX(CODIGO) FROM SERVICO"};
    case 1: return Gerador{"GEN_CLIENTE_ID", "SELECT MAX(CODIGO_CLI) FROM CLIENTE"};
    case 2: return Gerador{"GEN_VEICULO_ID", "SELECT MAX(CHAVE) FROM VEICULO"};
    case 3: return Gerador{"GEN_FORNECEDOR_ID", "SELECT MAX(CODIGO_FOR) FROM FORNECEDOR"};
    case 4: return Gerador{"GEN_ORDESERV_ID", "SELECT MAX(NUMOS) FROM ORDESERV"};
    case 6: return Gerador{"GEN_VENDA_ID", "SELECT MAX(ID_CONTROLE) FROM VENDA"};
    default: return std::nullopt;
    }
}

// Maps a table number to its place in itensImportacao(): VENDA.DBF is table 6 but item 5. The line
// tables 5 and 7 give -1 and are not announced.
int itemDe(int tabela)
{
    switch (tabela) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    case 4: return 4;
    case 6: return 5;
    default: return -1;
    }
}

// ALTER SEQUENCE takes no parameter: the statement is built from the fixed
// name and a parsed whole number.
void reiniciarGerador(fb::Transaction &tx, const Gerador &g)
{
    fb::Statement maximo(tx, QLatin1String(g.maximo));
    maximo.execute(tx);
    // MAX over an empty table is null, which is taken as 0.
    const qint64 valor = maximo.value(0).isNull() ? 0 : maximo.value(0).toLongLong();
    executar(tx, QStringLiteral("ALTER SEQUENCE %1 RESTART WITH %2").arg(QLatin1String(g.nome)).arg(valor));
}

// The balances of every product, read before items are written: what the
// stock triggers take for imported items is put back exactly.
class SaldosOriginais {
public:
    // Must be built before the first item row is written in the same transaction; later the
    // triggers would already have changed the balances it is meant to keep.
    explicit SaldosOriginais(fb::Transaction &tx)
    {
        fb::Statement s(tx, QStringLiteral("SELECT ID_PRODUTO, ESTOQUE_FISICO, ESTOQUE_CONTABIL FROM PRODUTO"));
        fb::ResultSet linhas = s.open(tx);
        while (linhas.next())
            m_saldos.insert(linhas.value(0).toString(), {linhas.value(1), linhas.value(2)});
    }
    // Called for accepted lines only. The set keeps a product once, however many lines name it.
    void tocado(const QString &produto) { m_tocados.insert(produto); }
    // Writes absolute balances, not differences: a product at 10 whose imported lines took 3 and 2
    // is set back to 10. It must run after the last gravar(), or the triggers of a late group
    // would move the stock again.
    void devolver(fb::Transaction &tx)
    {
        if (m_tocados.isEmpty())
            return;
        fb::Statement s(tx, QStringLiteral("UPDATE PRODUTO SET ESTOQUE_FISICO = ?, ESTOQUE_CONTABIL = ? "
                                           "WHERE ID_PRODUTO = ?"));
        for (const QString &p : std::as_const(m_tocados)) {
            const auto saldo = m_saldos.constFind(p);
            if (saldo == m_saldos.constEnd())
                continue; // no such product: the trigger moved nothing
            s.setParam(0, saldo->first);
            s.setParam(1, saldo->second);
            s.setParam(2, p);
            s.execute(tx);
        }
    }

private:
    // Physical and accounting balance, in that order, by product code. They stay as QVariant, so a
    // null balance is put back as null.
    QHash<QString, std::pair<QVariant, QVariant>> m_saldos;
    QSet<QString> m_tocados;
};

} // namespace

ImportacaoHuvSystem::ImportacaoHuvSystem(TDados &dados, const QString &pasta, const QDate &hoje)
    : m_dados(dados)
    , m_pasta(pasta)
    , m_hoje(hoje)
{
}

// Runs the tables one after another and returns at the first error, with `erro` set and
// `concluida` still false. Both callbacks may be empty. Tables finished before the error remain in
// the database and in `importados`.
ResultadoImportacao ImportacaoHuvSystem::executar(
    const std::function<void(int)> &tabelaConcluida,
    const std::function<void(const QString &, int, int)> &progresso)
{
    ResultadoImportacao resultado;
    // Refused rows show no message while the run lasts, also when it stops.
    SemMensagemGuard silencio(m_dados);
    if (!QDir(m_pasta).exists()) {
        resultado.erro = QStringLiteral("A pasta %1 não foi encontrada.").arg(QDir::toNativeSeparators(m_pasta));
        return resultado;
    }
    // Keys accepted in this run, filled by the header tables and read by their line tables. They
    // live outside the loop because each table has its own transaction and writer.
    QSet<qint64> ordensInseridas;
    QSet<qint64> vendasInseridas;

    for (int n = 0; n < tabelas().size(); ++n) {
        const Tabela &tabela = tabelas().at(n);
        const QString arquivo = QLatin1String(tabela.arquivo);
        DbfReader leitura;
        const QString caminho = qel::dbase::findFile(m_pasta, arquivo);
        if (caminho.isEmpty()) {
            resultado.erro = QStringLiteral("O arquivo %1 não foi encontrado na pasta %2.")
                                 .arg(arquivo, QDir::toNativeSeparators(m_pasta));
            return resultado;
        }
        if (!leitura.open(caminho)) {
            resultado.erro = leitura.error();
            return resultado;
        }
        // Checked before the transaction opens, so a file with another structure changes nothing
        // in its target table.
        for (const QString &campo : tabela.campos)
            if (leitura.indexOf(campo) < 0) {
                resultado.erro = QStringLiteral("O arquivo %1 não tem o campo %2.").arg(arquivo, campo);
                return resultado;
            }

        // Kept apart until the commit: when the table fails and rolls back, its skipped records do
        // not reach the result.
        QList<RegistroIgnorado> ignoradosTabela;
        auto ignorar = [&](const QString &codigo, const QString &motivo) {
            ignoradosTabela.append({arquivo, codigo, motivo});
        };
        // Passed to every writer. Unlike the list of skipped records, the erroGravacao flag goes
        // straight into the result and stays set even if the table later rolls back.
        auto recusa = [&](const QString &codigo, const fb::Error &erro) {
            const data::ErroAplicacao e = data::mensagemReconciliacao(ds::ApplyError::fromServer(erro),
                                                                      ds::UpdateKind::Insert);
            if (e.erroGravacao)
                resultado.erroGravacao = true;
            ignorar(codigo, e.texto);
        };
        int importados = 0;
        try {
            // One transaction per table: leaving the block without commit undoes this table only.
            fb::Transaction tx(m_dados.Conexao);
            const Registro r(leitura);
            const int total = leitura.recordCount();
            int lidos = 0;
            auto avancar = [&]() {
                ++lidos;
                // Reports every 512th record and the last one: with 1200 records, at 512, 1024 and
                // 1200.
                if (progresso && (lidos % 512 == 0 || lidos == total))
                    progresso(arquivo, lidos, total);
            };
            switch (n) {
            case 0: { // PRODUTOS.DBF -> PRODUTO or SERVICO
                Gravador produtos(tx, QStringLiteral("PRODUTO"),
                                  {"ID_PRODUTO", "DESCRICAO_PRODUTO", "CODIGO_EXTERNO", "EMBALAGEM", "REFERENCIA",
                                   "PRECO_VENDA", "PRECO_VENDA1", "PRECO_CUSTO", "DESCONTO_MAXIMO", "MARGEM_LUCRO",
                                   "DESCRICAO_RESUMIDA", "COD_GRUPO", "COD_UNIDADE", "GERA_COMPROVANTE", "ATIVO",
                                   "LAVAVEL", "CODIGO_FOR", "OBS_PRODUTO", "MARCA_PRODUTO", "DATA_CADASTRO",
                                   "ESTOQUE_MINIMO", "ESTOQUE_CONTABIL", "ESTOQUE_FISICO"},
                                  recusa);
                // Two writers share the transaction, since one legacy file holds both products and
                // services; TIPO decides which one gets the record.
                Gravador servicos(tx, QStringLiteral("SERVICO"), {"CODIGO", "DESCRICAO", "REF_SERVICO"}, recusa);
                while (leitura.next()) {
                    avancar();
                    const QString codigo = r.codigo("CODIGO");
                    const QString tipo = AllTrim(r.texto("TIPO"));
                    if (codigo.isEmpty()) {
                        ignorar(codigo, QStringLiteral("CODIGO vazio"));
                    } else if (tipo == QLatin1String("PRODUTO")) {
                        // The product code goes in as text, while a service code goes in as a
                        // number. A blank DATA becomes the day given to the constructor, and
                        // QUANTIDADE fills both stock balances.
                        produtos.adicionar({codigo, r.texto("DESCRICAO"), r.texto("BARRA"), r.texto("LOCALIZA"),
                                            r.texto("REFERENCIA"), r.valor("P_VENDA"), r.valor("ATACADO"),
                                            r.valor("P_CUSTO"), r.valor("DESCONTO"), 0.0, nulo(), 1,
                                            r.texto("UNIDADE"), "N", "S", "NAO", 1, r.texto("MENSAGEM"),
                                            r.texto("MARCA"),
                                            r.temData("DATA") ? r.data("DATA") : QVariant(m_hoje), 0.0,
                                            r.valor("QUANTIDADE"), r.valor("QUANTIDADE")},
                                           codigo);
                    } else if (tipo == QLatin1String("SERVICO")) {
                        servicos.adicionar({r.inteiro("CODIGO"), r.texto("DESCRICAO"), r.texto("REFERENCIA")}, codigo);
                    } else {
                        ignorar(codigo, QStringLiteral("TIPO \"%1\" não é PRODUTO nem SERVICO").arg(tipo));
                    }
                }
                // Both writers may still hold a partial group, and each must be flushed before the
                // counts are read.
                produtos.gravar();
                servicos.gravar();
                importados = produtos.gravadas() + servicos.gravadas();
                break;
            }
            case 1: { // CLIENTES.DBF
                Gravador g(tx, QStringLiteral("CLIENTE"),
                           {"CODIGO_CLI", "NOME_CLI", "REF_PES_CLI", "ENDERE_CLI", "ESTADO_CLI", "BAIRRO_CLI",
                            "CIDADE_CLI", "CEP_CLI", "TELEFO_CLI", "FAX_CLI", "CELULAR_CLI", "CONTATO_CLI",
                            "DTCADA_CLI", "CGCCPF_CLI", "INSCRI_CLI", "OBS", "LIMITE_CLI", "DATA_ANIV", "EMAIL_CLI",
                            "STATUS_CLI", "UTILIZAR_COB", "UTILIZAR_ENT"},
                           recusa);
                while (leitura.next()) {
                    avancar();
                    const QString codigo = r.codigo("COD");
                    const QString cgc = r.texto("CGC");
                    const QStringList obs{r.texto("OBS1"), r.texto("OBS2"), r.texto("OBS3"), r.texto("OBS4"),
                                          r.texto("OBS5"), r.texto("OBS6"), r.texto("OBS7")};
                    // A record with a blank COD is not skipped here: it goes in as null and the
                    // database decides. CGC wins over CPF when both are filled, and the seven OBS
                    // lines are joined with carriage returns.
                    g.adicionar({r.inteiro("COD"), r.texto("NOM"), r.texto("EST"),
                                 r.texto("RUA") + QLatin1Char(' ') + r.texto("CPL"), r.texto("UF"), r.texto("BAI"),
                                 r.texto("CID"), r.texto("CEP"), r.texto("TEL1"), r.texto("FAX"), r.texto("CEL"),
                                 r.texto("CTO"), r.data("DATA"), AllTrim(cgc).isEmpty() ? r.texto("CPF") : cgc,
                                 r.texto("IE"), juntar(obs, QStringLiteral("\r")), 0.0,
                                 r.temData("DATANASC") ? r.data("DATANASC") : nulo(), r.texto("EMAIL"), "S", "N",
                                 "N"},
                                codigo);
                }
                g.gravar();
                importados = g.gravadas();
                break;
            }
            case 2: { // PLACA.DBF
                Gravador g(tx, QStringLiteral("VEICULO"), {"CLIENTE", "CHAVE", "MODELO", "DESCRICAO", "MARCA"}, recusa);
                while (leitura.next()) {
                    avancar();
                    g.adicionar({r.inteiro("CODCLI"), r.inteiro("REGISTRO"), r.texto("MODELO"), r.texto("EQUIPA"),
                                 r.texto("MARCA")},
                                r.codigo("REGISTRO"));
                }
                g.gravar();
                importados = g.gravadas();
                break;
            }
            case 3: { // FORNECE.DBF
                Gravador g(tx, QStringLiteral("FORNECEDOR"),
                           {"CODIGO_FOR", "NOME_FOR", "ENDERE_FOR", "ESTADO_FOR", "BAIRRO_FOR", "CIDADE_FOR",
                            "CEP_FOR", "TELEFO_FOR", "FAX_FOR", "CELULAR_FOR", "CONTATO_FOR", "DTCADA_FOR", "CGC_FOR",
                            "INSCRI_FOR", "FANTASIA_FOR", "EMAIL_FOR", "SITE_FOR", "OBSERVACAO"},
                           recusa);
                while (leitura.next()) {
                    avancar();
                    // Unlike the clients' notes, these lines are trimmed and joined with spaces.
                    // EST also lands elsewhere: in FANTASIA_FOR here, in REF_PES_CLI for clients.
                    QStringList obs;
                    for (const char *c : {"OBS1", "OBS2", "OBS3", "OBS4", "OBS5", "OBS6"})
                        obs << AllTrim(r.texto(c));
                    g.adicionar({r.inteiro("COD"), r.texto("NOM"), r.texto("RUA") + QLatin1Char(' ') + r.texto("CPL"),
                                 r.texto("UF"), r.texto("BAI"), r.texto("CID"), r.texto("CEP"), r.texto("TEL1"),
                                 r.texto("FAX"), r.texto("CEL"), r.texto("CTO"), r.data("DATA"), r.texto("CGC"),
                                 r.texto("IE"), r.texto("EST"), r.texto("EMAIL"), r.texto("HOME"),
                                 juntar(obs, QStringLiteral(" "))},
                                r.codigo("COD"));
                }
                g.gravar();
                importados = g.gravadas();
                break;
            }
            case 4: { // ORDEM.DBF
                // The callback records an order only when its row was accepted, so the lines of a
                // refused order are skipped later in ORDEM2.DBF.
                Gravador g(tx, QStringLiteral("ORDESERV"),
                           {"NUMOS", "DATAEMISSAO", "TOTAL", "ODOMETRO", "FECHADO", "DESCONTO", "OBSERVACAO",
                            "SERVICO", "FINALIZADO", "VALPAGO", "RESPONSAVEL", "DESCSERV", "CLIENTE", "PAGAMENTO",
                            "ID_VEICULO", "TERCEIRO", "RECLAMACAO", "DATAENTREGA"},
                           recusa, [&](int numero) { ordensInseridas.insert(numero); });
                while (leitura.next()) {
                    avancar();
                    const QString codigo = r.codigo("NUMERO");
                    if (codigo.isEmpty()) {
                        ignorar(codigo, QStringLiteral("NUMERO vazio"));
                        continue;
                    }
                    // The issue moment is built from DATAENT plus the time, so an order without
                    // that date is skipped and reported.
                    if (!r.temData("DATAENT")) {
                        ignorar(codigo, QStringLiteral("DATAENT vazia"));
                        continue;
                    }
                    // A blank time is the start of the day; one unreadable skips the order.
                    const QString hora = r.texto("HORAENT");
                    QTime momento(0, 0);
                    if (!qel::fmt::isBlankTime(hora)) {
                        const auto lida = qel::fmt::parseTime(hora);
                        if (!lida) {
                            ignorar(codigo, QStringLiteral("HORAENT \"%1\" não é uma hora").arg(hora));
                            continue;
                        }
                        momento = *lida;
                    }
                    // The equipment is kept as one text, in this order, with a space even where a
                    // part is blank.
                    const QString observacao = QStringList{r.texto("EQUIPA"), r.codigo("CODMOD"), r.texto("MODELO"),
                                                           r.texto("MARCA"), r.texto("SERIE")}
                                                   .join(QLatin1Char(' '));
                    // The note is passed as Latin-1 bytes, so the writer's width cut does not
                    // apply to it. TOTAL fills both the total and VALPAGO, and SERVICO gets the
                    // sum of VLRSERV and VLRPROD: 80 and 20 give 100. Only CONTROLE "F" marks the
                    // order as FECHADO.
                    g.adicionar({r.inteiro("NUMERO"), QDateTime(r.data("DATAENT").toDate(), momento),
                                 r.valor("TOTAL"), 0.0, r.texto("CONTROLE") == QLatin1String("F") ? "S" : "N", 0.0,
                                 observacao.toLatin1(), r.valor("VLRSERV") + r.valor("VLRPROD"), "S", r.valor("TOTAL"),
                                 r.texto("TECNICO"), 0.0, r.inteiro("CODCLI"), 2, r.inteiro("CODEQUI"), 0.0, nulo(),
                                 r.data("DATASAI")},
                                codigo, int(r.inteiro("NUMERO").toLongLong()));
                }
                g.gravar();
                importados = g.gravadas();
                break;
            }
            case 5:   // ORDEM2.DBF
            case 7: { // VENDA2.DBF
                const bool ordem = n == 5;
                // Built before the writer gets its first row, so that it reads the stock as it
                // stood before any trigger of this table ran.
                SaldosOriginais saldos(tx);
                // Entry i is the product whose stock accepted line i moves, or empty when it moves
                // none. The index travels through the writer as `marca`.
                std::vector<QString> produtoDaLinha;
                Gravador g(tx, ordem ? QStringLiteral("ITENSERV") : QStringLiteral("ITEM_VENDA"),
                           ordem ? QStringList{"NUMOS", "QUANT", "VALOR", "TOTAL", "SERVICO", "DESCPRODUTO",
                                               "CUSTO_UNITARIO", "PRODUTO", "FUNCIONARIO", "TIPO", "ORDEM", "UNIDADE"}
                                 : QStringList{"ID_CONTROLE", "QUANTIDADE", "VALOR_UNITARIO", "TOTAL_UNITARIO",
                                               "DESCONTO_UNITARIO", "ACRESCIMO_UNITARIO", "TIPO", "DESCRICAO_PROD",
                                               "ID_PRODUTO"},
                           recusa, [&](int linha) {
                               if (!produtoDaLinha[linha].isEmpty())
                                   saldos.tocado(produtoDaLinha[linha]);
                           });
                // Holds only headers accepted in this run, so a line whose order or sale was
                // already in the database beforehand does not count as having one.
                const QSet<qint64> &cabecalhos = ordem ? ordensInseridas : vendasInseridas;
                int contador = 1;
                QVariant numeroAnterior;
                bool primeiro = true;
                while (leitura.next()) {
                    avancar();
                    const QVariant numero = r.inteiro("NUMERO");
                    // ORDEM restarts at 1 with each new order number: lines of orders 10, 10, 10,
                    // 11 get 1, 2, 3, 1.
                    if (ordem && !primeiro && numero != numeroAnterior)
                        contador = 1;
                    primeiro = false;
                    numeroAnterior = numero;
                    const QString tipo = r.texto("TIPO");
                    const QString codigo = r.codigo("NUMERO") + QLatin1Char('/') + r.codigo("CODPRO");
                    // Leaves before ignorar(), so these lines do not appear among the records
                    // reported as not imported.
                    if (!ordem && tipo != QLatin1String("PRODUTO"))
                        continue; // service lines of sales are not taken over
                    if (numero.isNull() || !cabecalhos.contains(numero.toLongLong())) {
                        ignorar(codigo, ordem ? QStringLiteral("ordem de serviço não incluída nesta importação")
                                              : QStringLiteral("venda não incluída nesta importação"));
                        // A skipped line still uses up its position, so the lines after it keep
                        // their place in the order.
                        if (ordem)
                            ++contador;
                        continue;
                    }
                    const double quantidade = r.valor("QUANTIA");
                    const QString produto = r.codigo("CODPRO");
                    const bool servico = tipo == QLatin1String("SERVICO");
                    // Lines the stock triggers move.
                    produtoDaLinha.push_back(!produto.isEmpty() && quantidade != 0 && (!ordem || !servico)
                                                 ? produto
                                                 : QString());
                    const int linha = int(produtoDaLinha.size()) - 1;
                    if (ordem) {
                        // A service line gets "S" in both SERVICO and TIPO, any other line "N" and
                        // "P". A blank CODPRO goes in as null rather than as an empty code.
                        g.adicionar({numero, quantidade, r.valor("VALOR"), r.valor("TOTAL"), servico ? "S" : "N",
                                     r.texto("DESCRICAO"), r.valor("CUSTO"), produto.isEmpty() ? nulo() : produto,
                                     r.inteiro("CODTEC"), servico ? "S" : "P", contador, nulo()},
                                    codigo, linha);
                        ++contador;
                    } else {
                        g.adicionar({numero, quantidade, r.valor("VALOR"), r.valor("TOTAL"), r.valor("DESCONTO"), 0.0,
                                     "N", r.texto("DESCRICAO"), produto.isEmpty() ? nulo() : produto},
                                    codigo, linha);
                    }
                }
                g.gravar();
                // After the last group and before the commit, so the moved and the restored
                // balances become visible together.
                saldos.devolver(tx);
                importados = g.gravadas();
                break;
            }
            case 6: { // VENDA.DBF
                // Accepted sale numbers are recorded as for orders; VENDA2.DBF relies on them.
                Gravador g(tx, QStringLiteral("VENDA"),
                           {"ID_CONTROLE", "COD_PAGAMENTO", "ID_USUARIO", "CODIGO_CLI", "DATA", "DESCONTO", "HORA",
                            "TIPO_VENDA", "TOTAL_VENDA", "NOTA_FISCAL", "RECEITA", "STATUS", "NOTA", "FRETE",
                            "VALOR_PAG1", "VALOR_PAG2"},
                           recusa, [&](int numero) { vendasInseridas.insert(numero); });
                while (leitura.next()) {
                    avancar();
                    const QString codigo = r.codigo("NUMERO");
                    if (codigo.isEmpty()) {
                        ignorar(codigo, QStringLiteral("NUMERO vazio"));
                        continue;
                    }
                    const QString hora = r.texto("HORA");
                    // Starts as a null time and stays so when HORA is blank or unreadable: the
                    // sale is still imported, whereas an order with an unreadable time is skipped.
                    QVariant horaValida = QVariant(QMetaType(QMetaType::QTime));
                    if (ValidarHora(hora))
                        if (const auto lida = qel::fmt::parseTime(hora))
                            horaValida = *lida;
                    // CONTROLE "F" gives FINALIZADO and anything else ABERTO. TOTAL fills both
                    // TOTAL_VENDA and VALOR_PAG1, leaving VALOR_PAG2 at 0.
                    g.adicionar({r.inteiro("NUMERO"), 2, 1, r.inteiro("CODCLI"), r.data("DATA"), r.valor("DESCONTO"),
                                 horaValida, "N", r.valor("TOTAL"), r.texto("TECNICO"), nulo(),
                                 r.texto("CONTROLE") == QLatin1String("F") ? "FINALIZADO" : "ABERTO", nulo(), 0.0,
                                 r.valor("TOTAL"), 0.0},
                                codigo, int(r.inteiro("NUMERO").toLongLong()));
                }
                g.gravar();
                importados = g.gravadas();
                break;
            }
            }
            // The read loops end in the same way at the end of the file and on a read error, so
            // the error is asked for here, before a partly read table could be committed.
            if (!leitura.error().isEmpty()) {
                resultado.erro = leitura.error();
                return resultado; // the transaction rolls back
            }
            // Comes after the rows are written, because the new start is read from the highest key
            // in the table, including rows that were there before.
            if (const auto gerador = geradorDe(n))
                reiniciarGerador(tx, *gerador);
            tx.commit();
        } catch (const fb::Error &erro) {
            resultado.erro = QStringLiteral("Erro ao importar o arquivo %1: %2").arg(arquivo, textoErro(erro));
            return resultado;
        }
        // Reached only after the commit. One count per table is added, in table order, so the
        // position tells which table it belongs to.
        resultado.importados.append(importados);
        resultado.ignorados += ignoradosTabela;
        // An item is announced when its main table is done: "Ordem de Serviço" after ORDEM.DBF,
        // before the lines in ORDEM2.DBF are read.
        if (tabelaConcluida && itemDe(n) >= 0)
            tabelaConcluida(itemDe(n));
    }
    resultado.concluida = true;
    return resultado;
}

// Looks only at the skipped records, not at `erro` or `concluida`, so it is meant for a run that
// reached its end.
QString mensagemFinal(const ResultadoImportacao &resultado)
{
    if (resultado.ignorados.isEmpty())
        return QString::fromUtf8(kMsgImportacaoConcluida);
    QStringList linhas{QStringLiteral("Importação concluída com %1 registro(s) não importado(s):")
                           .arg(resultado.ignorados.size())};
    QString arquivo;
    int mostrados = 0;
    // Counted in a first pass, because the heading of each file shows its total before its records
    // are listed.
    QHash<QString, int> porArquivo;
    for (const RegistroIgnorado &i : resultado.ignorados)
        ++porArquivo[i.arquivo];
    for (const RegistroIgnorado &i : resultado.ignorados) {
        // A new file name starts a new heading and a new count of 20. This relies on the records
        // of one file standing together, as executar() appends them table by table. With 25
        // skipped clients, the heading says 25 and 20 lines follow.
        if (i.arquivo != arquivo) {
            arquivo = i.arquivo;
            mostrados = 0;
            linhas << QStringLiteral("%1: %2 registro(s)").arg(arquivo).arg(porArquivo.value(arquivo));
        }
        // A long list names its first records; the count says the rest.
        if (++mostrados <= 20)
            linhas << QStringLiteral("  %1 - %2").arg(i.codigo.isEmpty() ? QStringLiteral("(sem código)") : i.codigo,
                                                      i.motivo);
    }
    return linhas.join(QLatin1Char('\n'));
}

} // namespace trocadados
