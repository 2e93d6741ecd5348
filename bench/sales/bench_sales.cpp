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
// and the description scan (a text found in one product, and in many).
//
// Usage: bench_sales [products] [rounds]     (QT_QPA_PLATFORM=offscreen)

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
        for (int rodada = 0; rodada < rodadas; ++rodada) {
            const std::vector<int> itens = produtosDaVenda(produtos, rodada + int(por) * 11);
            for (int i : itens) {
                QElapsedTimer c;
                c.start();
                cru.consultar(texto(por, i));
                cru_.ns.push_back(c.nsecsElapsed());
            }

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
            for (int i : itens) {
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
                if (grade->rowCount() != antes + 1)
                    std::printf("  !! the grid did not grow (%d)\n", grade->rowCount());
            }
            balcao.btbtnCancelaVendaClick();
            balcao.close();
        }
        std::printf("  %-10s %9.3f ms %9.3f ms %7.2fx %9.3f ms %9.3f ms %9.3f ms %9.3f ms\n", nome(por),
                    cru_.media(), sessao.media(), sessao.media() / cru_.media(), form.media(), form.percentil(0.99),
                    form.percentil(1.0), formCpu.percentil(0.99));
    }

    // The description scan: one product holds the text, or many do.
    vendas::SessaoVenda s(dados.Conexao);
    s.LerConfiguracao();
    for (const auto &[rotulo, procura] :
         {std::pair{"one match", QStringLiteral("N. %1").arg(produtos - 3)},
          std::pair{"two or more", QStringLiteral("ZARCAO LATAO")}, std::pair{"none", QStringLiteral("XYZ")}}) {
        Tempos d;
        for (int k = 0; k < 5; ++k) {
            QElapsedTimer c;
            c.start();
            s.ConsultarProduto(procura);
            d.ns.push_back(c.nsecsElapsed());
        }
        std::printf("  description scan, %-12s mean %8.2f ms  max %8.2f ms\n", rotulo, d.media(), d.percentil(1.0));
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int produtos = argc > 1 ? std::max(kLinhas, std::atoi(argv[1])) : 100000;
    const int rodadas = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;

    bench::definirPastaLoja("[VENDA]\nvenda_rapida=S\nvenda_rapida_leitor=S\n");
    return bench::embutidoEServidor(QStringLiteral("bench"), "server (loopback)", [&](const char *onde, TDados &dados) {
        relatorio(onde, dados, produtos, rodadas);
    });
}
