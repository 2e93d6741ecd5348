// The data exchange beside the raw bulk insert of the same rows, embedded and
// over a loopback server:
//  1. the legacy import of N sale-item records (under N/4 sales) against
//     fb::BulkInsert of the same sales and items;
//  2. the product file's reading step over N new products against
//     fb::BulkInsert of the same products.
// Goal: at most twice the raw insert.
//
// Usage: bench_troca [--rows N] [--rounds N]   (QT_QPA_PLATFORM=offscreen)

#include "../common/Bench.h"
#include "../common/EmbutidoEServidor.h"
#include "exchange/ArquivoProduto.h"
#include "exchange/ImportacaoHuvSystemRules.h"
#include "exchange/ImportacaoProdutoRules.h"
#include "platform/dbase/DbfTable.h"
#include "platform/firebird/BulkInsert.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using qel::dbase::DbfWriter;
using qel::dbase::FieldDef;

// Shared by the legacy files and the raw insert. Items pick their product with i % kProdutos + 1,
// so their codes stay within the 1 to 100 that both sides create.
constexpr int kProdutos = 100;

// Runs one statement in a transaction of its own and commits it, so its effect is visible to
// whatever starts next. Used only for preparation, outside the timers.
void executar(fb::Connection &db, const QString &sql)
{
    fb::Transaction tx(db);
    fb::Statement s(tx, sql);
    s.execute(tx);
    tx.commit();
}

// Writes one table and gives up at the first step that fails. The values linha returns must follow
// the order of campos. With linhas at 0 linha is never called, so an empty function may be passed.
// The result of close counts too, as the file is finished there.
bool tabela(const QString &pasta, const QString &nome, const QList<FieldDef> &campos, int linhas,
            const std::function<QVariantList(int)> &linha)
{
    DbfWriter w;
    if (!w.create(QDir(pasta).filePath(nome), campos, 0x02))
        return false;
    for (int i = 0; i < linhas; ++i)
        if (!w.append(linha(i)))
            return false;
    return w.close();
}

// The legacy folder: products, N/4 sales and N product lines under them;
// the other tables empty.
bool legado(const QString &pasta, int itens)
{
    // At least one sale, even for fewer than 4 items. The default 100,000 items make 25,000 sales:
    // items 0 to 3 go to sale 1 and item 99,999 to sale 99,999 / 4 + 1 = 25,000.
    const int vendas = std::max(1, itens / 4);
    const QList<FieldDef> produtos{{"CODIGO", 'I', 4, 0},   {"REFERENCIA", 'C', 20, 0}, {"BARRA", 'C', 13, 0},
                                   {"DESCRICAO", 'C', 62, 0}, {"TIPO", 'C', 10, 0},     {"UNIDADE", 'C', 9, 0},
                                   {"MARCA", 'C', 30, 0},   {"P_CUSTO", 'N', 12, 2},    {"P_VENDA", 'N', 12, 2},
                                   {"ATACADO", 'N', 12, 2}, {"QUANTIDADE", 'N', 12, 3}, {"DESCONTO", 'I', 4, 0},
                                   {"MENSAGEM", 'C', 250, 0}, {"DATA", 'D', 8, 0},      {"LOCALIZA", 'C', 20, 0}};
    // Creates a table with its columns but no rows, every column a text of 10 characters.
    auto vazia = [&](const char *nome, const QStringList &nomes) {
        QList<FieldDef> c;
        for (const QString &n : nomes)
            c.append({n, 'C', 10, 0});
        return tabela(pasta, QLatin1String(nome), c, 0, {});
    };
    // The tables are chained with &&, so the first one that cannot be written ends the work and
    // main gets false.
    return tabela(pasta, "PRODUTOS.DBF", produtos, kProdutos,
                  [](int i) -> QVariantList {
                      // One value per column of the produtos list above, in its order. The null
                      // QVariant leaves DATA blank.
                      return {i + 1, "", "", QStringLiteral("PRODUTO %1").arg(i + 1), "PRODUTO", "UN", "", 1.0, 2.0,
                              0.0, 1000.0, 0, "", QVariant(), ""};
                  })
           && vazia("CLIENTES.DBF", {"COD", "NOM", "EST", "TEL1", "RUA", "BAI", "CID", "UF", "CPL", "CEP", "FAX",
                                     "CEL", "CTO", "EMAIL", "CGC", "CPF", "IE", "OBS1", "OBS2", "OBS3", "OBS4", "OBS5",
                                     "OBS6", "OBS7", "DATA", "DATANASC"})
           && vazia("PLACA.DBF", {"REGISTRO", "CODCLI", "MARCA", "MODELO", "EQUIPA"})
           && vazia("FORNECE.DBF", {"COD", "NOM", "EST", "TEL1", "RUA", "BAI", "CID", "UF", "CPL", "CEP", "FAX",
                                    "CEL", "CTO", "EMAIL", "HOME", "CGC", "IE", "OBS1", "OBS2", "OBS3", "OBS4", "OBS5",
                                    "OBS6", "DATA"})
           && vazia("ORDEM.DBF", {"NUMERO", "DATAENT", "HORAENT", "DATASAI", "CODCLI", "CODEQUI", "EQUIPA", "CODMOD",
                                  "MODELO", "MARCA", "SERIE", "TECNICO", "VLRPROD", "VLRSERV", "TOTAL", "CONTROLE"})
           && vazia("ORDEM2.DBF",
                    {"NUMERO", "TIPO", "CODPRO", "DESCRICAO", "CUSTO", "VALOR", "QUANTIA", "TOTAL", "CODTEC"})
           && tabela(pasta, "VENDA.DBF",
                     {{"NUMERO", 'I', 4, 0}, {"DATA", 'D', 8, 0}, {"HORA", 'C', 5, 0}, {"CODCLI", 'I', 4, 0},
                      {"TECNICO", 'C', 30, 0}, {"DESCONTO", 'N', 12, 2}, {"TOTAL", 'N', 12, 2}, {"CONTROLE", 'C', 1, 0}},
                     vendas,
                     [](int i) -> QVariantList {
                         // The total of 8.0 is four items at 2.00 each. Dates cycle through the
                         // 365 days of 2021. brutoLegado repeats both rules, so change them in
                         // both places.
                         return {i + 1, QDate(2021, 1, 1).addDays(i % 365), "10:00", 1, "", 0.0, 8.0, "F"};
                     })
           && tabela(pasta, "VENDA2.DBF",
                     {{"NUMERO", 'I', 4, 0}, {"TIPO", 'C', 10, 0}, {"CODPRO", 'I', 4, 0}, {"DESCRICAO", 'C', 50, 0},
                      {"VALOR", 'N', 12, 2}, {"QUANTIA", 'N', 12, 3}, {"DESCONTO", 'N', 12, 2}, {"TOTAL", 'N', 12, 2}},
                     itens, [](int i) -> QVariantList {
                         // Item 5 gives sale 5 / 4 + 1 = 2 and product 5 % 100 + 1 = 6. The
                         // division groups the items by four, the remainder spreads them over the
                         // products.
                         return {i / 4 + 1, "PRODUTO", i % kProdutos + 1, QStringLiteral("PRODUTO %1").arg(i % kProdutos + 1),
                                 2.0, 1.0, 0.0, 2.0};
                     });
}

// Emptied before a measure, and the deleted versions collected then, so that
// neither side pays for the other's garbage.
void esvaziar(fb::Connection &db, const QStringList &tabelas)
{
    // Each delete is committed on its own, in the order given, so a caller lists the tables that
    // refer to others first.
    for (const QString &t : tabelas)
        executar(db, QStringLiteral("DELETE FROM %1").arg(t));
    // A new transaction, begun after the deletes are committed: Firebird can only collect a
    // deleted version once no active transaction may still need it. The count visits all rows of
    // the table, which is what makes it clean up.
    fb::Transaction tx(db);
    for (const QString &t : tabelas) {
        fb::Statement contagem(tx, QStringLiteral("SELECT COUNT(*) FROM %1").arg(t));
        contagem.execute(tx);
    }
    tx.commit();
}

void limpar(fb::Connection &db)
{
    // Sale items come before the sales and products they name.
    esvaziar(db, {"ITEM_VENDA", "VENDA", "SERVICO", "PRODUTO"});
}

// Empties the tables before the timer starts, then times building the import and running it. The
// import date is fixed, so every round does the same work.
double importacaoLegada(TDados &dados, const QString &pasta)
{
    limpar(dados.Conexao);
    QElapsedTimer t;
    t.start();
    const auto r = trocadados::ImportacaoHuvSystem(dados, pasta, QDate(2027, 1, 5)).executar();
    const double tempo = bench::ms(t);
    // Skipped records count as a failure as well: an import that left some out would have done
    // less work than the raw insert it is compared with.
    if (!r.concluida || !r.ignorados.isEmpty())
        std::printf("legacy import failed: %s %s\n", qPrintable(r.erro), qPrintable(trocadados::mensagemFinal(r)));
    return tempo;
}

// Writes the products, sales and items that legado describes, straight into the shop's tables, and
// returns the time up to the commit. Its row counts and formulas mirror legado's, and the
// comparison holds only while they agree.
double brutoLegado(TDados &dados, int itens)
{
    limpar(dados.Conexao);
    QElapsedTimer t;
    t.start();
    fb::Transaction tx(dados.Conexao);
    {
        // Products and sales are flushed before the items that name them. The block ends the three
        // bulk inserts before the transaction commits.
        fb::BulkInsert p(tx, QStringLiteral("PRODUTO"),
                         {"ID_PRODUTO", "DESCRICAO_PRODUTO", "COD_GRUPO", "PRECO_VENDA", "ESTOQUE_FISICO", "ESTOQUE_CONTABIL"});
        for (int i = 0; i < kProdutos; ++i)
            p.addRow({QString::number(i + 1), QStringLiteral("PRODUTO %1").arg(i + 1), 1, 2.0, 1000.0, 1000.0});
        p.flush();
        fb::BulkInsert v(tx, QStringLiteral("VENDA"),
                         {"ID_CONTROLE", "COD_PAGAMENTO", "ID_USUARIO", "CODIGO_CLI", "DATA", "HORA", "TOTAL_VENDA",
                          "STATUS"});
        for (int i = 0; i < std::max(1, itens / 4); ++i)
            v.addRow({i + 1, 2, 1, 1, QDate(2021, 1, 1).addDays(i % 365), QTime(10, 0), 8.0, "FINALIZADO"});
        v.flush();
        fb::BulkInsert iv(tx, QStringLiteral("ITEM_VENDA"),
                          {"ID_CONTROLE", "QUANTIDADE", "VALOR_UNITARIO", "TOTAL_UNITARIO", "TIPO", "DESCRICAO_PROD",
                           "ID_PRODUTO"});
        for (int i = 0; i < itens; ++i)
            iv.addRow({i / 4 + 1, 1.0, 2.0, 2.0, "N", QStringLiteral("PRODUTO %1").arg(i % kProdutos + 1),
                       QString::number(i % kProdutos + 1)});
        iv.flush();
    }
    tx.commit();
    return bench::ms(t);
}

// PRODUTO is emptied first, so every line of the file is a new product in each round and never an
// update of one from the round before.
double leituraProdutos(TDados &dados, const QString &arquivo)
{
    esvaziar(dados.Conexao, {"PRODUTO"});
    QElapsedTimer t;
    t.start();
    const auto r = trocadados::atualizarCadastro(dados, arquivo, QDate(2027, 1, 5));
    const double tempo = bench::ms(t);
    if (!r.gravado)
        std::printf("reading step failed: %s\n", qPrintable(r.memo.join('\n') + r.erroArquivo));
    return tempo;
}

// Codes and values repeat those main puts into the file: product 42 is "7890000000042", thirteen
// digits, with cost 1.5 and price 2.5. Change the two loops together.
double brutoProdutos(TDados &dados, int produtos)
{
    esvaziar(dados.Conexao, {"PRODUTO"});
    QElapsedTimer t;
    t.start();
    fb::Transaction tx(dados.Conexao);
    {
        fb::BulkInsert p(tx, QStringLiteral("PRODUTO"),
                         {"ID_PRODUTO", "DESCRICAO_PRODUTO", "COD_GRUPO", "COD_UNIDADE", "CODIGO_FOR", "ATIVO",
                          "PRECO_CUSTO", "PRECO_VENDA", "ESTOQUE_FISICO", "ESTOQUE_CONTABIL", "DESCONTO_MAXIMO",
                          "PRECO_VENDA1", "DATA_CADASTRO", "MARGEM_LUCRO", "ESTOQUE_MINIMO"});
        for (int i = 0; i < produtos; ++i)
            p.addRow({QStringLiteral("789%1").arg(i, 10, 10, QLatin1Char('0')), QStringLiteral("PRODUTO NUMERO %1").arg(i),
                      "1", "UN", "1", "S", 1.5, 2.5, 0.0, 0.0, 0.0, 0.0, QDate(2027, 1, 5), 10.0, 0.0});
        p.flush();
    }
    tx.commit();
    return bench::ms(t);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int linhas = bench::intArg(argc, argv, "--rows", 100000);
    const int rodadas = bench::intArg(argc, argv, "--rounds", 5);
    bench::definirPastaLoja(QByteArray());
    // The folder is deleted with this object, so it has to live until the last measure has read
    // its files. One set of files serves all databases and rounds.
    QTemporaryDir pasta;
    if (!legado(pasta.path(), linhas)) {
        std::printf("could not write the legacy tables\n");
        return 1;
    }
    QList<trocadados::LinhaProduto> produtos;
    for (int i = 0; i < linhas; ++i) {
        trocadados::LinhaProduto p;
        p.codigo = QStringLiteral("789%1").arg(i, 10, 10, QLatin1Char('0'));
        p.descricao = QStringLiteral("PRODUTO NUMERO %1").arg(i);
        p.unidade = QStringLiteral("UN");
        p.precoCusto = qel::Money::fromDouble(1.5);
        p.precoVenda = qel::Money::fromDouble(2.5);
        p.margemLucro = qel::Money::fromDouble(10);
        produtos << p;
    }
    const QString arquivo = QDir(pasta.path()).filePath(QLatin1String(trocadados::kArquivoProduto));
    {
        // The block closes the file, which writes out what QFile still buffers, before the reading
        // step opens it by name.
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly) || f.write(trocadados::conteudoArquivo(produtos)) < 0)
            return 1;
    }
    // The function is run with the TDados of each database and a label for the results. It
    // captures by reference, so the files and the counts above must stay as they are meanwhile.
    return bench::embutidoEServidor(QStringLiteral("bench_troca"), "loopback server", [&](const char *onde, TDados &dados) {
        // Both sides write products with group 1, so it must exist beforehand. UPDATE OR INSERT
        // works whether or not the database already has that group.
        executar(dados.Conexao, QStringLiteral("UPDATE OR INSERT INTO GRUPO (COD_GRUPO, DESCRICAO) VALUES (1, 'GERAL') "
                                               "MATCHING (COD_GRUPO)"));
        bench::Series projeto, piso;
        bench::alternar(rodadas, projeto, piso, [&] { return importacaoLegada(dados, pasta.path()); },
                        [&] { return brutoLegado(dados, linhas); });
        bench::result(QStringLiteral("legacy import, %1 sale items (%2)").arg(linhas).arg(QLatin1String(onde)), "ms",
                      projeto, piso, QStringLiteral("x<=2"));
        // New series for the second comparison, so its medians do not mix with those of the
        // import.
        bench::Series projeto2, piso2;
        bench::alternar(rodadas, projeto2, piso2, [&] { return leituraProdutos(dados, arquivo); },
                        [&] { return brutoProdutos(dados, linhas); });
        bench::result(QStringLiteral("PRODUTO.TXT reading step, %1 products (%2)").arg(linhas).arg(QLatin1String(onde)),
                      "ms", projeto2, piso2, QStringLiteral("x<=2"));
    });
}
