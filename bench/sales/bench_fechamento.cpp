// The save of a closing, in one run, embedded and over a loopback server:
// closings of 20 items paid by a payment form of three terms (0, 30 and 60
// days; the 0-day instalment received at once, so it gets its cash credit),
//   - project: vendas::GravacaoVenda::gravarFechamento, one document save
//              (products locked in ascending code, header inserted with
//              RETURNING, items, the customer's last purchase, titles, credit)
//   - floor:   the same statements prepared once (the products locked by the
//              project's own lock block) and executed in one transaction per
//              closing, nothing else
// The sides alternate closing by closing. Each figure is one closing's
// wall time: median and p95 per side, and the median of the ratios of closing
// i of one side to closing i of the other (goal: at most 1.5).
//
// Usage: bench_fechamento [--rows N (closings per side; default 1000)]
//        (QT_QPA_PLATFORM=offscreen)

#include "../common/Bench.h"
#include "../common/EmbutidoEServidor.h"
#include "data/MovimentoFinanceiro.h"
#include "data/untDados.h"
#include "platform/firebird/BulkInsert.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "sales/balcao/GravacaoVenda.h"
#include "sales/balcao/SessaoVenda.h"
#include "support/FirebirdServer.h"
#include "support/TestDatabase.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kItens = 20;
constexpr int kProdutos = 5000;
// Closings one side saves before the other takes its turn; 1 makes them alternate one by one.
constexpr int kBloco = 1;
// Lock parameters in the block statement. It must not be below kItens, because gravar() fills just
// this many and further codes would stay unlocked.
constexpr int kTravas = 32;
// Must equal the customer code written out in preencher().
constexpr int kCliente = 500;
// Must equal the payment form code 2 written out in preencher() and in the SQL of Cru.
constexpr int kCrediario = 2;

using data::MovimentoFinanceiro;
using qel::Money;

double percentil(const bench::Series &s, double p)
{
    std::vector<double> v;
    for (size_t i = 0; i < s.size(); ++i)
        v.push_back(s.at(i));
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// Writes what a closing refers to: group, user, payment form with its three terms, customer and
// products. UPDATE OR INSERT is used where a row with that key may already be in the shop.
void preencher(fb::Connection &db)
{
    fb::Transaction tx(db);
    for (const char *sql :
         {"UPDATE OR INSERT INTO GRUPO (COD_GRUPO, DESCRICAO) VALUES (1, 'GERAL') MATCHING (COD_GRUPO)",
          "UPDATE OR INSERT INTO USUARIO (ID_USUARIO, NOME, ADMINISTRADOR) VALUES (1, 'ADMIN', 'S') MATCHING "
          "(ID_USUARIO)",
          "UPDATE OR INSERT INTO FORMA_PAGAMENTO (COD_PAGAMENTO, DESCRICAO, VALIDAR_LIMITE, ATIVO) VALUES (2, "
          "'CREDIARIO', 'N', 'S') MATCHING (COD_PAGAMENTO)",
          "INSERT INTO PRAZO_PAGAMENTO (COD_PAGAMENTO, DIAS, JUROS) VALUES (2, 0, 0)",
          "INSERT INTO PRAZO_PAGAMENTO (COD_PAGAMENTO, DIAS, JUROS) VALUES (2, 30, 2)",
          "INSERT INTO PRAZO_PAGAMENTO (COD_PAGAMENTO, DIAS, JUROS) VALUES (2, 60, 4)",
          "INSERT INTO CLIENTE (CODIGO_CLI, NOME_CLI, STATUS_CLI, LIMITE_CLI) VALUES (500, 'JOSE DA SILVA', 'S', 0)"}) {
        fb::Statement s(tx, QString::fromLatin1(sql));
        s.execute(tx);
    }
    fb::BulkInsert bulk(tx, "PRODUTO",
                        {"ID_PRODUTO", "DESCRICAO_PRODUTO", "PRECO_VENDA", "PRECO_VENDA1", "DESCONTO_MAXIMO",
                         "ESTOQUE_FISICO", "ESTOQUE_CONTABIL", "ATIVO", "COD_GRUPO"});
    // Product i gets the code i + 1 without padding, which is how sessaoCom() asks for it. Prices
    // repeat every 200 products, from 1.50 to 75.13.
    for (int i = 0; i < kProdutos; ++i)
        bulk.addRow({QString::number(i + 1), QStringLiteral("PRODUTO %1").arg(i + 1), 1.5 + (i % 200) * 0.37, 0.0,
                     10.0, 1e7, 1e7, QStringLiteral("S"), 1});
    // The rows are flushed while the transaction is still open, so the commit covers them.
    bulk.flush();
    tx.commit();
}

// The products of closing k: 20 spread over the table.
std::vector<int> produtosDoFechamento(int k)
{
    std::vector<int> v;
    // Steps of 241 keep the 20 products of a closing distinct, since 19 * 241 = 4579 is below
    // 5000. The closing number shifts the whole set: k = 1 starts at 7919 % 5000 = 2919. The
    // 64-bit product keeps a large k from overflowing.
    for (int j = 0; j < kItens; ++j)
        v.push_back(int((qint64(j) * 241 + qint64(k) * 7919) % kProdutos));
    return v;
}

struct Linha {
    QString codigo, descricao;
    Money quantidade, preco, total;
};

// What both sides write for closing k, read once before the timing.
struct Venda {
    std::vector<Linha> linhas;
    Money total;
};

// The same writes as prepared statements, one transaction per closing.
struct Cru {
    explicit Cru(fb::Connection &db)
        : conexao(db)
    {
        // This transaction serves to prepare the statements. They outlive it, and gravar() runs
        // them in a new transaction for each closing, so preparing is not part of the floor's
        // time.
        fb::Transaction tx(db);
        // The project's own lock statement: one block of 32 codes, NULLs after the 20.
        QString parametros, corpo;
        // Each turn adds one parameter, such as C2 VARCHAR(27) = ?, and one SELECT WITH LOCK on
        // it. The block runs the selects in order, so the products are locked in the order of the
        // parameters.
        for (int i = 1; i <= kTravas; ++i) {
            parametros += QStringLiteral("%1C%2 VARCHAR(27) = ?").arg(i > 1 ? QStringLiteral(", ") : QString()).arg(i);
            corpo += QStringLiteral(" SELECT ID_PRODUTO FROM PRODUTO WHERE ID_PRODUTO = :C%1 WITH LOCK INTO :X;").arg(i);
        }
        travar = std::make_unique<fb::Statement>(
            tx, QStringLiteral("EXECUTE BLOCK (%1) AS DECLARE VARIABLE X VARCHAR(27); BEGIN%2 END").arg(parametros, corpo));
        // RETURNING hands back the sale number with the insert itself; the items, titles and
        // credit need it.
        venda = std::make_unique<fb::Statement>(
            tx, QStringLiteral("INSERT INTO VENDA (STATUS, ID_USUARIO, ID_USUARIO_ALTERA, CODIGO_CLI, DATA, HORA, "
                               "DESCONTO, FRETE, TOTAL_VENDA, VALOR_PAG1, VALOR_PAG2, COD_PAGAMENTO, COD_PAGAMENTO2, "
                               "TIPO_VENDA, DATA_FINALIZADO) VALUES ('FINALIZADO', 1, 1, ?, ?, ?, 0, 0, ?, ?, 0, 2, "
                               "0, 'N', ?) RETURNING ID_CONTROLE"));
        item = std::make_unique<fb::Statement>(
            tx, QStringLiteral("INSERT INTO ITEM_VENDA (ID_CONTROLE, ID_PRODUTO, DESCRICAO_PROD, QUANTIDADE, "
                               "VALOR_UNITARIO, DESCONTO_UNITARIO, ACRESCIMO_UNITARIO, TOTAL_UNITARIO, TIPO, "
                               "ID_USUARIO, ORCAMENTO) VALUES (?, ?, ?, ?, ?, 0, 0, ?, 'N', 1, 'N')"));
        // The customer row is written just when the date changes. IS DISTINCT FROM also treats a
        // NULL date as different, so a first purchase is recorded, while later closings on the
        // same day match no row.
        cliente = std::make_unique<fb::Statement>(
            tx, QStringLiteral("UPDATE CLIENTE SET ULTCOMP_CLI = ? WHERE CODIGO_CLI = ? AND ULTCOMP_CLI IS "
                               "DISTINCT FROM ?"));
        titulo = std::make_unique<fb::Statement>(
            tx, QStringLiteral("INSERT INTO CONTA_RECEBER (CODIGO_CLI, DESCRICAO, DOCUMENTO, PARCELA, "
                               "DATA_LANCAMENTO, DATA_VENCIMENTO, DATA_PAG, VALOR, VALOR_RESTANTE, STATUS, "
                               "NUMERO_PEDIDO, COD_PAGAMENTO, DIAS, JUROS_PARCELA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                               "?, ?, ?, 2, ?, ?)"));
        caixa = std::make_unique<fb::Statement>(
            tx, QStringLiteral("INSERT INTO CAIXA (DESCRICAO, NUMERO_PEDIDO, DATA, COD_PAGAMENTO, AUTOMATICO, "
                               "ID_PLANO_CONTA, CREDITO) VALUES (?, ?, ?, 2, 'S', ?, ?)"));
        tx.commit();
    }

    // Writes one closing from values prepared beforehand. The header must come before the items
    // and titles, which carry its number. Parameters are set by position, so their order follows
    // the question marks of each statement.
    void gravar(const Venda &v, const std::vector<MovimentoFinanceiro::Parcela> &parcelas, int conta)
    {
        const QDate hoje = QDate::currentDate();
        fb::Transaction tx(conexao);
        std::vector<QString> codigos;
        for (const Linha &l : v.linhas)
            codigos.push_back(l.codigo);
        // Codes are compared as text, so "10" comes before "2". What matters is that the order is
        // the same for each closing: transactions that lock shared products in one order do not
        // deadlock on them.
        std::sort(codigos.begin(), codigos.end());
        // The places after the last code get NULL. A comparison with NULL is not true for a row,
        // so those selects lock nothing.
        for (int i = 0; i < kTravas; ++i)
            travar->setParam(i, i < int(codigos.size()) ? QVariant(codigos[size_t(i)]) : QVariant());
        travar->execute(tx);
        venda->setParam(0, kCliente);
        venda->setParam(1, hoje);
        venda->setParam(2, QTime::currentTime());
        venda->setParam(3, v.total.toDouble());
        venda->setParam(4, v.total.toDouble());
        venda->setParam(5, QDateTime::currentDateTime());
        venda->execute(tx);
        const qint64 numero = venda->value(0).toLongLong();
        for (const Linha &l : v.linhas) {
            item->setParam(0, numero);
            item->setParam(1, l.codigo);
            item->setParam(2, l.descricao);
            item->setParam(3, l.quantidade.toDouble());
            item->setParam(4, l.preco.toDouble());
            item->setParam(5, l.total.toDouble());
            item->execute(tx);
        }
        // The date is passed twice, once as the new value and once for the comparison in the WHERE
        // clause.
        cliente->setParam(0, hoje);
        cliente->setParam(1, kCliente);
        cliente->setParam(2, hoje);
        cliente->execute(tx);
        for (const MovimentoFinanceiro::Parcela &p : parcelas) {
            // An instalment due on the day counts as paid: its title gets a payment date, nothing
            // remaining and status S, and a cash credit follows. The 30 and 60 day titles keep a
            // NULL payment date, their full value and status N, so a closing makes three titles
            // and one credit.
            const bool recebida = p.dias == 0;
            titulo->setParam(0, kCliente);
            titulo->setParam(1, QStringLiteral("JOSE DA SILVA"));
            titulo->setParam(2, MovimentoFinanceiro::documento(numero, p.numero));
            titulo->setParam(3, p.numero);
            titulo->setParam(4, hoje);
            titulo->setParam(5, p.data);
            titulo->setParam(6, recebida ? QVariant(hoje) : QVariant());
            titulo->setParam(7, p.valor.toDouble());
            titulo->setParam(8, recebida ? 0.0 : p.valor.toDouble());
            titulo->setParam(9, recebida ? QStringLiteral("S") : QStringLiteral("N"));
            titulo->setParam(10, numero);
            titulo->setParam(11, p.dias);
            titulo->setParam(12, p.juros.toDouble());
            titulo->execute(tx);
            if (recebida) {
                caixa->setParam(0, QStringLiteral("VENDA REF. PEDIDO N. %1 - PARC.: %2").arg(numero).arg(p.numero));
                caixa->setParam(1, numero);
                caixa->setParam(2, hoje);
                caixa->setParam(3, conta);
                caixa->setParam(4, p.valor.toDouble());
                caixa->execute(tx);
            }
        }
        // The commit is inside the measured time, as the project's side saves its document within
        // its own timing too.
        tx.commit();
    }

    // Held by reference, so the connection must outlive this object.
    fb::Connection &conexao;
    // Pointers, because a statement needs a transaction to be built and that exists just inside
    // the constructor body.
    std::unique_ptr<fb::Statement> travar, venda, item, cliente, titulo, caixa;
};

// A new sale on a session with the lines of closing k, as the counter leaves it.
std::unique_ptr<vendas::SessaoVenda> sessaoCom(fb::Connection &db, const std::vector<int> &produtos)
{
    auto s = std::make_unique<vendas::SessaoVenda>(db);
    s->LerConfiguracao();
    s->IdUsuarioLogado = 1;
    s->NomeUsuarioLogado = QStringLiteral("ADMIN");
    s->Reiniciar();
    s->IniciarVendaRapida();
    s->CodigoCliente = QString::number(kCliente);
    // The list holds product indexes, so the code is p + 1, and the quantity runs from 1 to 3.
    // Index 241 asks for code 242 with quantity 2.
    for (int p : produtos) {
        s->ConsultarProduto(QString::number(p + 1));
        s->Entrada.quantidade = Money::fromWhole(1 + p % 3);
        s->CalcularItem();
        // There is no operator to ask, so the callback answers yes to whatever it is given.
        s->AdicionarItem([](const QString &) { return true; });
    }
    return s;
}

// One full pass over one connection: fills the shop, reads the terms and the cash account, times
// both sides by turns, then prints the row counts and the figures.
void relatorio(const char *onde, TDados &dados, int fechamentos)
{
    double carga[3] = {};
    getloadavg(carga, 3);
    std::printf("\n== %s (%d closings per side of %d items and 3 instalments; load average %.1f)\n", onde,
                fechamentos, kItens, carga[0]);
    preencher(dados.Conexao);

    std::vector<MovimentoFinanceiro::Prazo> prazos;
    // Stays 0 when the shop has no cash account for sales, which the check below treats as a
    // failure.
    int conta = 0;
    {
        fb::Transaction tx(dados.Conexao);
        prazos = MovimentoFinanceiro::prazos(tx, kCrediario);
        conta = MovimentoFinanceiro::contaCaixaVenda(tx).value_or(0);
        tx.commit();
    }
    // Without the three terms and an account the closings would write other rows than the three
    // titles and one credit compared here, so the run stops.
    if (prazos.size() != 3 || conta == 0) {
        std::printf("  !! the shop has %zu terms and account %d\n", prazos.size(), conta);
        std::exit(1);
    }

    Cru cru(dados.Conexao);
    bench::Series projeto, piso;
    int k = 0;
    // Side 0 is the project and side 1 the floor. Both have their turn inside one pass of this
    // loop, and the inner limit stops each at the wanted count, so the two series end equally long
    // and closing i of one pairs with closing i of the other.
    while (int(projeto.size()) < fechamentos) {
        for (int lado = 0; lado < 2; ++lado) {
            for (int b = 0; b < kBloco && (lado == 0 ? int(projeto.size()) : int(piso.size())) < fechamentos; ++b) {
                // The counter moves on for both sides, so with a block of 1 the project gets the
                // even numbers and the floor the odd ones. A pair therefore has the same number of
                // lines but not the same products.
                const std::vector<int> produtos = produtosDoFechamento(k++);
                // The session is built for the floor as well, before either clock starts, so both
                // sides come to the timed part after the same work.
                std::unique_ptr<vendas::SessaoVenda> s = sessaoCom(dados.Conexao, produtos);
                const QDate hoje = QDate::currentDate();
                const std::vector<MovimentoFinanceiro::Parcela> parcelas =
                    MovimentoFinanceiro::gerarParcelas(prazos, s->TotalVenda, hoje);
                if (lado == 0) {
                    vendas::Fechamento f;
                    vendas::CabecalhoFechamento &c = f.cabecalho;
                    c.idUsuario = 1;
                    c.idUsuarioAltera = 1;
                    c.codigoCliente = kCliente;
                    c.data = hoje;
                    c.hora = QTime::currentTime();
                    c.total = s->TotalVenda;
                    // The first payment carries the whole total, as on the floor side, where the
                    // header gets the total twice and 0 for the second payment.
                    c.valor1 = s->TotalVenda;
                    c.codPagamento1 = kCrediario;
                    c.status = QStringLiteral("FINALIZADO");
                    c.dataFinalizado = QDateTime::currentDateTime();
                    vendas::PagamentoFechamento p;
                    p.codPagamento = kCrediario;
                    p.valor = s->TotalVenda;
                    p.destino = vendas::PagamentoFechamento::Destino::Parcelas;
                    p.plano = {kCliente, QStringLiteral("JOSE DA SILVA"), hoje, parcelas, conta, s->TotalVenda};
                    f.pagamentos.push_back(p);
                    // The clock starts before the GravacaoVenda object is made, so its
                    // construction counts as part of the save.
                    QElapsedTimer t;
                    t.start();
                    vendas::GravacaoVenda gravacao(dados, *s);
                    const data::Gravacao g = gravacao.gravarFechamento(f);
                    projeto.add(bench::ms(t));
                    if (g != data::Gravacao::Gravado) {
                        std::printf("  !! a closing was not saved\n");
                        std::exit(1);
                    }
                } else {
                    Venda v;
                    v.total = s->TotalVenda;
                    // The lines are copied out of the session's dataset before the clock starts,
                    // so the floor's time holds no dataset access.
                    s->ClienteItens().first();
                    while (!s->ClienteItens().eof()) {
                        ds::ClientDataSet &i = s->ClienteItens();
                        v.linhas.push_back({i.fieldByName(QStringLiteral("ID_PRODUTO")).asString(),
                                            i.fieldByName(QStringLiteral("DESCRICAO_PROD")).asString(),
                                            i.fieldByName(QStringLiteral("QUANTIDADE")).asMoney(),
                                            i.fieldByName(QStringLiteral("VALOR_UNITARIO")).asMoney(),
                                            i.fieldByName(QStringLiteral("TOTAL_UNITARIO")).asMoney()});
                        i.next();
                    }
                    QElapsedTimer t;
                    t.start();
                    cru.gravar(v, parcelas, conta);
                    piso.add(bench::ms(t));
                }
            }
        }
    }

    // Both sides wrote what they should: per closing 20 items, 3 titles, 1 credit.
    {
        // The counts cover whole tables and both sides together, and are printed for the reader to
        // compare. With 1000 closings per side they should add 2000 sales, 40000 items, 6000
        // titles and 2000 credits.
        fb::Transaction tx(dados.Conexao);
        fb::Statement s(tx, QStringLiteral("SELECT (SELECT COUNT(*) FROM VENDA), (SELECT COUNT(*) FROM ITEM_VENDA), "
                                           "(SELECT COUNT(*) FROM CONTA_RECEBER), (SELECT COUNT(*) FROM CAIXA) FROM "
                                           "RDB$DATABASE"));
        fb::ResultSet r = s.open(tx);
        r.next();
        std::printf("  written: %s sales, %s items, %s titles, %s credits\n", qPrintable(r.value(0).toString()),
                    qPrintable(r.value(1).toString()), qPrintable(r.value(2).toString()),
                    qPrintable(r.value(3).toString()));
        // The cursor is closed before its transaction is committed.
        r.close();
        tx.commit();
    }
    std::printf("  project p95 %.2f ms, floor p95 %.2f ms\n", percentil(projeto, 0.95), percentil(piso, 0.95));
    bench::result(QStringLiteral("closing save, %1 items + 3 instalments, %2").arg(kItens).arg(QLatin1String(onde)),
                  "ms", projeto, piso, QStringLiteral("x<=1.5"));
}

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform when the application object is built, so the variable has to be set
    // first. A value given by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int fechamentos = bench::intArg(argc, argv, "--rows", 1000);

    bench::definirPastaLoja("[VENDA]\nvenda_rapida=S\n");
    // The callback gets the label and the data module of each pass; relatorio() fills the shop
    // itself, so a pass needs nothing from another.
    return bench::embutidoEServidor(QStringLiteral("fechamento"), "loopback server",
                                    [&](const char *onde, TDados &dados) { relatorio(onde, dados, fechamentos); });
}
