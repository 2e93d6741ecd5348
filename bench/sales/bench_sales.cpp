// The sales counter over 100,000 products, in one run, embedded and over a
// loopback server: sales of 200 lines, each line found by its code, its
// reference or its bar code,
//   - raw:     the lookup's own prepared statement in a read-only
//              transaction, the row read, nothing else
//   - session: SessaoVenda: lookup, CalcularItem, add, totals
//   - form:    the counter in quick sale with the reader option, headless:
//              the code typed, the field left, the line added, and Qt's own
//              layout and painting of the window until the grid has painted
//              the new row
// The form and the raw lookup go line by line, interleaved (which goes
// first alternates), and their RESULT lines set the form's time per line
// beside the raw lookup's.
// Then the description look-up (a text found in one product, in many, in
// none) on the counter's own session, the window shown: its time against
// the plain select of the same condition, and the longest stretch the UI
// thread went without running its event loop (a 1 ms timer's widest gap).
//
// Usage: bench_sales [--rows products] [--rounds N] [--pasta DIR]   (QT_QPA_PLATFORM=offscreen)

#include "../common/Bench.h"
#include "../common/EmbutidoEServidor.h"
#include "data/untDados.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/firebird/BulkInsert.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/widgets/DataGrid.h"
#include "sales/balcao/ConsultaProduto.h"
#include "sales/balcao/SessaoVenda.h"
#include "sales/balcao/untControleVenda.h"
#include "support/FirebirdServer.h"
#include "support/TestDatabase.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTimerEvent>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr int kLinhas = 200;

enum class Por { Codigo, Referencia, Barras };
const char *nome(Por por)
{
    switch (por) {
    case Por::Codigo: return "code";
    case Por::Referencia: return "reference";
    case Por::Barras: return "bar code";
    }
    return "";
}

QString codigo(int i) { return QString::number(i + 1); }
QString referencia(int i) { return QStringLiteral("REF-%1").arg(i, 7, 10, QLatin1Char('0')); }
QString barras(int i) { return QStringLiteral("789%1").arg(i, 10, 10, QLatin1Char('0')); }
QString texto(Por por, int i)
{
    return por == Por::Codigo ? codigo(i) : por == Por::Referencia ? referencia(i) : barras(i);
}

double ms(qint64 ns) { return double(ns) / 1e6; }

// CPU time of this thread: what the counter itself spends, also on a busy
// machine (over a server, the server's part is not in it).
qint64 cpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

struct Tempos {
    std::vector<qint64> ns;
    double media() const
    {
        double soma = 0;
        for (qint64 n : ns)
            soma += double(n);
        return ns.empty() ? 0 : ms(qint64(soma / double(ns.size())));
    }
    double percentil(double p) const
    {
        if (ns.empty())
            return 0;
        std::vector<qint64> v = ns;
        std::sort(v.begin(), v.end());
        const size_t at = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
        return ms(v[at]);
    }
};

void preencher(fb::Connection &db, int produtos)
{
    static const char *nomes[] = {"PARAFUSO", "PORCA", "ARRUELA", "BUCHA", "BROCA", "TINTA", "LIXA", "CHAVE",
                                  "ALICATE", "ZARCAO"};
    static const char *materiais[] = {"ACO INOX", "GALVANIZADO", "LATAO", "NYLON", "ZINCADO", "ACO CARBONO"};
    fb::Transaction tx(db);
    {
        fb::Statement grupo(tx, "UPDATE OR INSERT INTO GRUPO (COD_GRUPO, DESCRICAO) VALUES (1, 'GERAL') "
                                "MATCHING (COD_GRUPO)");
        grupo.execute(tx);
        fb::Statement usuario(tx, "UPDATE OR INSERT INTO USUARIO (ID_USUARIO, NOME, ADMINISTRADOR) "
                                  "VALUES (1, 'ADMIN', 'S') MATCHING (ID_USUARIO)");
        usuario.execute(tx);
    }
    fb::BulkInsert bulk(tx, "PRODUTO",
                        {"ID_PRODUTO", "REFERENCIA", "CODIGO_EXTERNO", "DESCRICAO_PRODUTO", "DESCRICAO_RESUMIDA",
                         "PRECO_VENDA", "PRECO_VENDA1", "DESCONTO_MAXIMO", "ESTOQUE_FISICO", "ESTOQUE_CONTABIL",
                         "ATIVO", "COD_GRUPO"});
    for (int i = 0; i < produtos; ++i) {
        const QString descricao = QStringLiteral("%1 %2 %3/%4 N. %5")
                                      .arg(QLatin1String(nomes[(i * 7) % 10]), QLatin1String(materiais[i % 6]))
                                      .arg(1 + i % 16)
                                      .arg(8 << (i % 3))
                                      .arg(i);
        bulk.addRow({codigo(i), referencia(i), barras(i), descricao, descricao.left(30), 1.5 + (i % 2000) * 0.37,
                     2.0 + (i % 2000) * 0.41, 10.0, 1e6, 1e6, QStringLiteral("S"), 1});
    }
    bulk.flush();
    tx.commit();
}

// The products of one sale: 200 spread over the table.
std::vector<int> produtosDaVenda(int produtos, int rodada)
{
    std::vector<int> v;
    for (int k = 0; k < kLinhas; ++k)
        v.push_back(int((qint64(k) * 7919 + qint64(rodada) * 104729) % produtos));
    return v;
}

// Counts the paints of a widget: a scan is done when the grid has painted.
struct Pinturas : QObject {
    int vezes = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++vezes;
        return false;
    }
};

// The lookup's own statement, prepared once, in a read-only transaction per
// lookup, the row's values read: the database work of a lookup and nothing else.
struct Cru {
    explicit Cru(fb::Connection &db)
        : conexao(db)
    {
        fb::Transaction tx(db);
        exato = std::make_unique<fb::Statement>(tx, vendas::ConsultaProduto::sqlCodigoReferenciaBarras());
        tx.commit();
    }
    void consultar(const QString &t)
    {
        fb::TransactionOptions o;
        o.readOnly = true;
        fb::Transaction tx(conexao, o);
        exato->setParam(QStringLiteral("ATIVO"), QStringLiteral("S"));
        exato->setParam(QStringLiteral("CODIGO"), t.size() <= 27 ? QVariant(t) : QVariant());
        exato->setParam(QStringLiteral("REFERENCIA"), t.size() <= 50 ? QVariant(t) : QVariant());
        exato->setParam(QStringLiteral("BARRAS"), t.size() <= 15 ? QVariant(t) : QVariant());
        fb::ResultSet r = exato->open(tx);
        if (r.next())
            for (int c = 0; c < r.columnCount(); ++c)
                (void)r.value(c);
        r.close();
        tx.commit();
    }
    fb::Connection &conexao;
    std::unique_ptr<fb::Statement> exato;
};

// The widest gap between two turns of the event loop while a step runs: a
// precise 1 ms timer notes each turn.
struct Vigia : QObject {
    Vigia()
    {
        relogio.start();
        startTimer(1, Qt::PreciseTimer);
    }
    void timerEvent(QTimerEvent *) override
    {
        const qint64 agora = relogio.nsecsElapsed();
        pior = std::max(pior, agora - ultimo);
        ultimo = agora;
    }
    void comecar()
    {
        ultimo = relogio.nsecsElapsed();
        pior = 0;
    }
    double terminar()
    {
        pior = std::max(pior, relogio.nsecsElapsed() - ultimo);
        return ms(pior);
    }
    QElapsedTimer relogio;
    qint64 ultimo = 0;
    qint64 pior = 0;
};

// The plain select the description step stood for, read through.
struct DescricaoCrua {
    explicit DescricaoCrua(fb::Connection &db)
        : conexao(db)
    {
        fb::Transaction tx(db);
        comando = std::make_unique<fb::Statement>(
            tx, vendas::ConsultaProduto::sqlPor("POSITION(:TEXTO IN DESCRICAO_PRODUTO) > 0") + QStringLiteral(" ROWS 2"));
        tx.commit();
    }
    void consultar(const QString &t)
    {
        fb::TransactionOptions o;
        o.readOnly = true;
        fb::Transaction tx(conexao, o);
        comando->setParam(QStringLiteral("ATIVO"), QStringLiteral("S"));
        comando->setParam(QStringLiteral("TEXTO"), t);
        fb::ResultSet r = comando->open(tx);
        while (r.next())
            for (int c = 0; c < r.columnCount(); ++c)
                (void)r.value(c);
        r.close();
        tx.commit();
    }
    fb::Connection &conexao;
    std::unique_ptr<fb::Statement> comando;
};

void relatorio(const char *onde, TDados &dados, int produtos, int rodadas)
{
    double carga[3] = {};
    getloadavg(carga, 3);
    std::printf("\n== %s (%d products, sales of %d lines, %d rounds; load average %.1f)\n", onde, produtos, kLinhas,
                rodadas, carga[0]);
    QElapsedTimer t;
    t.start();
    preencher(dados.Conexao, produtos);
    std::printf("  filled in %.1f s\n", double(t.elapsed()) / 1000.0);

    Cru cru(dados.Conexao);
    std::printf("  %-10s %12s %12s %8s %12s %12s %12s %12s\n", "by", "raw", "session", "x raw", "form mean",
                "form p99", "form max", "form CPU p99");
    for (Por por : {Por::Codigo, Por::Referencia, Por::Barras}) {
        Tempos cru_, sessao, form, formCpu;
        bench::Series serieForm, serieCru;
        for (int rodada = 0; rodada < rodadas; ++rodada) {
            const std::vector<int> itens = produtosDaVenda(produtos, rodada + int(por) * 11);

            vendas::SessaoVenda s(dados.Conexao);
            s.LerConfiguracao();
            s.IdUsuarioLogado = 1;
            s.NomeUsuarioLogado = QStringLiteral("ADMIN");
            s.Reiniciar();
            s.IniciarVendaRapida();
            s.ConsultarProduto(texto(por, produtos - 1)); // the statements are prepared once
            for (int i : itens) {
                QElapsedTimer c;
                c.start();
                s.ConsultarProduto(texto(por, i));
                s.Entrada.quantidade = vendas::Money::fromWhole(1);
                s.CalcularItem();
                s.AdicionarItem([](const QString &) { return true; });
                sessao.ns.push_back(c.nsecsElapsed());
            }
            if (s.ClienteItens().recordCount() != kLinhas)
                std::printf("  !! session holds %d lines\n", s.ClienteItens().recordCount());

            TfrmControleVenda balcao;
            balcao.sessao().IdUsuarioLogado = 1;
            balcao.sessao().NomeUsuarioLogado = QStringLiteral("ADMIN");
            balcao.show();
            QApplication::processEvents();
            balcao.btbtnAbrirVendaClick();
            QApplication::processEvents();
            QAbstractItemModel *grade = balcao.dbgrdItens->model();
            Pinturas pinturas;
            balcao.dbgrdItens->viewport()->installEventFilter(&pinturas);
            int k = 0;
            for (int i : itens) {
                const auto medirCru = [&] {
                    QElapsedTimer c;
                    c.start();
                    cru.consultar(texto(por, i));
                    cru_.ns.push_back(c.nsecsElapsed());
                    serieCru.add(ms(cru_.ns.back()));
                };
                const auto medirForm = [&] {
                    const int antes = grade->rowCount();
                    QElapsedTimer c;
                    c.start();
                    const qint64 cpu = cpuNs();
                    balcao.edtProduto->setText(texto(por, i));
                    balcao.edtProdutoExit(); // leaving the field: the reader adds at once
                    // Until Qt has laid the grid out and painted it with the new row.
                    const int pintadas = pinturas.vezes;
                    for (int volta = 0; volta < 20 && pinturas.vezes == pintadas; ++volta)
                        QApplication::processEvents();
                    QApplication::processEvents();
                    form.ns.push_back(c.nsecsElapsed());
                    formCpu.ns.push_back(cpuNs() - cpu);
                    serieForm.add(ms(form.ns.back()));
                    if (grade->rowCount() != antes + 1)
                        std::printf("  !! the grid did not grow (%d)\n", grade->rowCount());
                };
                if (k++ % 2 == 0) {
                    medirCru();
                    medirForm();
                } else {
                    medirForm();
                    medirCru();
                }
            }
            balcao.btbtnCancelaVendaClick();
            balcao.close();
        }
        std::printf("  %-10s %9.3f ms %9.3f ms %7.2fx %9.3f ms %9.3f ms %9.3f ms %9.3f ms\n", nome(por),
                    cru_.media(), sessao.media(), sessao.media() / cru_.media(), form.media(), form.percentil(0.99),
                    form.percentil(1.0), formCpu.percentil(0.99));
        bench::result(QStringLiteral("counter line by %1, the form against the raw lookup, %2 products, %3")
                          .arg(QLatin1String(nome(por)))
                          .arg(produtos)
                          .arg(QLatin1String(onde)),
                      "ms", serieForm, serieCru, bench::meta("balcao.formulario", produtos));
    }

    // The description look-up on the counter's own session (its pause
    // between slices is the form's), the window shown.
    {
        TfrmControleVenda balcao;
        balcao.show();
        QApplication::processEvents();
        DescricaoCrua crua(dados.Conexao);
        Vigia vigia;
        balcao.sessao().ConsultarProduto(QStringLiteral("XYZ")); // the statements are prepared once
        crua.consultar(QStringLiteral("XYZ"));
        for (const auto &[rotulo, procura] :
             {std::pair{"one match", QStringLiteral("N. %1").arg(produtos - 3)},
              std::pair{"two or more", QStringLiteral("ZARCAO GALVANIZADO")}, std::pair{"none", QStringLiteral("XYZ")}}) {
            bench::Series tempo, piso, bloqueio;
            for (int k = 0; k < 2 * rodadas + 1; ++k) {
                const auto medirProjeto = [&] {
                    QElapsedTimer c;
                    c.start();
                    vigia.comecar();
                    balcao.sessao().ConsultarProduto(procura);
                    bloqueio.add(vigia.terminar());
                    return bench::ms(c);
                };
                const auto medirPiso = [&] {
                    QElapsedTimer c;
                    c.start();
                    crua.consultar(procura);
                    return bench::ms(c);
                };
                if (k % 2 == 0) {
                    piso.add(medirPiso());
                    tempo.add(medirProjeto());
                } else {
                    tempo.add(medirProjeto());
                    piso.add(medirPiso());
                }
            }
            bench::result(QStringLiteral("counter description look-up, %1, %2 products, %3: time against the plain select")
                              .arg(QLatin1String(rotulo))
                              .arg(produtos)
                              .arg(QLatin1String(onde)),
                          "ms", tempo, piso, QStringLiteral("-"));
            bench::result(QStringLiteral("counter description look-up, %1, %2 products, %3: longest UI-thread block")
                              .arg(QLatin1String(rotulo))
                              .arg(produtos)
                              .arg(QLatin1String(onde)),
                          "ms", bloqueio, {}, bench::meta("balcao.descricao.bloqueio", produtos));
        }
        balcao.close();
    }
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    bench::usarPasta(argc, argv);
    QApplication app(argc, argv);
    const bool posicional = argc > 1 && argv[1][0] != '-';
    const int produtos = std::max(kLinhas, posicional ? std::atoi(argv[1]) : bench::intArg(argc, argv, "--rows", 100000));
    const int rodadas = posicional && argc > 2 ? std::max(1, std::atoi(argv[2])) : bench::intArg(argc, argv, "--rounds", 3);

    bench::definirPastaLoja("[VENDA]\nvenda_rapida=S\nvenda_rapida_leitor=S\n");
    return bench::embutidoEServidor(QStringLiteral("bench"), "server (loopback)", [&](const char *onde, TDados &dados) {
        relatorio(onde, dados, produtos, rodadas);
    });
}
