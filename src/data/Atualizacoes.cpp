#include "data/Atualizacoes.h"

#include "data/untDados.h"

#include <QSet>

namespace data {

namespace {

struct Atualizacao {
    const char *tabela;
    const char *coluna;
    const char *comando;
};

// In the order the program has always run them.
constexpr Atualizacao kAtualizacoes[] = {
    {"ORDESERV", "FUNCIONARIO_LOC", "ALTER TABLE ORDESERV ADD FUNCIONARIO_LOC INTEGER"},
    {"VENDA", "ID_FUNCIONARIO", "ALTER TABLE VENDA ADD ID_FUNCIONARIO INTEGER"},
    {"ORDESERV", "TIPO_OS", "ALTER TABLE ORDESERV ADD TIPO_OS INTEGER"},
    {"CLIENTE", "MES_CLIENTE", "ALTER TABLE CLIENTE ADD MES_CLIENTE VARCHAR(15)"},
    {"DADOSEMPRESA", "TAMANHO_COD_PRODUTO", "ALTER TABLE DADOSEMPRESA ADD TAMANHO_COD_PRODUTO VARCHAR(10)"},
};

// Indexes added after databases were in use, by name; each made once. One
// that fails (another workstation holds the table, or the rows break a
// unique one until they are corrected) is tried again at the next start.
struct Indice {
    const char *nome;
    const char *comando;
};

constexpr Indice kIndices[] = {
    {"IDX_CLIENTE_TELEFONE", "CREATE INDEX IDX_CLIENTE_TELEFONE ON CLIENTE (TELEFO_CLI)"},
    {"IDX_CLIENTE_FAX", "CREATE INDEX IDX_CLIENTE_FAX ON CLIENTE (FAX_CLI)"},
    {"IDX_CLIENTE_CELULAR", "CREATE INDEX IDX_CLIENTE_CELULAR ON CLIENTE (CELULAR_CLI)"},
    {"UQ_PLANO_CONTA__COD_CONTA", "CREATE UNIQUE INDEX UQ_PLANO_CONTA__COD_CONTA ON PLANO_CONTA (COD_CONTA)"},
    // Whether a title was settled through the cash book, at every closing.
    {"IDX_CAIXA_CONTA_RECEBER", "CREATE INDEX IDX_CAIXA_CONTA_RECEBER ON CAIXA (ID_CONTA_RECEBER)"},
    // The cash rows of a payable's settlements, when it is reopened.
    {"IDX_CAIXA_CONTA_PAGAR", "CREATE INDEX IDX_CAIXA_CONTA_PAGAR ON CAIXA (ID_CONTA_PAGAR)"},
};

bool executar(TDados &dados, const QString &sql)
{
    try {
        dados.ClienteAuxiliar->close();
        dados.ClienteAuxiliar->setSql(sql);
        dados.ClienteAuxiliar->execute();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// The names a catalogue query (one column NOME) finds. One question instead
// of a failing statement each at every start.
QSet<QString> existentes(TDados &dados, const QString &sql)
{
    QSet<QString> nomes;
    try {
        ds::ClientDataSet &auxiliar = *dados.ClienteAuxiliar;
        auxiliar.close();
        auxiliar.setSql(sql);
        auxiliar.open();
        for (auxiliar.first(); !auxiliar.eof(); auxiliar.next())
            nomes.insert(auxiliar.fieldByName(QStringLiteral("NOME")).asString());
        auxiliar.close();
    } catch (const std::exception &) {
    }
    return nomes;
}

bool indiceExiste(TDados &dados, const char *nome)
{
    try {
        ds::ClientDataSet &auxiliar = *dados.ClienteAuxiliar;
        auxiliar.close();
        auxiliar.setSql(QStringLiteral("select 1 from RDB$INDICES where RDB$INDEX_NAME = :NOME"));
        auxiliar.setParam(QStringLiteral("NOME"), QLatin1String(nome));
        auxiliar.open();
        const bool existe = !auxiliar.isEmpty();
        auxiliar.close();
        return existe;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

void ExecutarAtualizacoes(TDados &dados)
{
    // The upgraded columns the database has already ("TABELA.COLUNA").
    const QSet<QString> colunas = existentes(
        dados, QStringLiteral("select trim(RDB$RELATION_NAME) || '.' || trim(RDB$FIELD_NAME) as NOME "
                              "from RDB$RELATION_FIELDS where RDB$RELATION_NAME in ('ORDESERV', 'VENDA', 'CLIENTE', "
                              "'DADOSEMPRESA') and RDB$FIELD_NAME in ('FUNCIONARIO_LOC', 'ID_FUNCIONARIO', 'TIPO_OS', "
                              "'MES_CLIENTE', 'TAMANHO_COD_PRODUTO')"));
    for (const Atualizacao &a : kAtualizacoes) {
        if (colunas.contains(QLatin1String(a.tabela) + QLatin1Char('.') + QLatin1String(a.coluna)))
            continue;
        // Each statement stands alone: one that fails does not stop the others.
        const bool adicionada = executar(dados, QLatin1String(a.comando));
        if (adicionada && QLatin1String(a.coluna) == QLatin1String("TIPO_OS"))
            executar(dados, QStringLiteral("UPDATE ORDESERV SET TIPO_OS = 0"));
    }
    for (const Indice &i : kIndices)
        if (!indiceExiste(dados, i.nome))
            executar(dados, QLatin1String(i.comando));
}

} // namespace data
