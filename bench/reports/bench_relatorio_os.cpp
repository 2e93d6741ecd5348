// "Ordem Serviço", type "Detalhado" with the counter sales, on years of
// orders and sales: from "Imprimir" to the first preview page painted (the
// rows read, the template loaded, its pages counted for "Página n de m" and
// page 1 shown), beside the raw union query fetched straight through the
// client library in the same run.
//
// Usage: bench_relatorio_os [--rows N (order items + sale items; default 50000)] [--rounds N]
//        (QT_QPA_PLATFORM=offscreen)

#include "../common/Loja.h"
#include "../common/RawQuery.h"
#include "kit/impressao/ModelosRelatorio.h"
#include "platform/firebird/BulkInsert.h"
#include "platform/firebird/Transaction.h"
#include "platform/report/ReportPreview.h"
#include "reports/LinhasModelo.h"
#include "reports/OrdemServicoConsultas.h"

#include <QApplication>

#include <cstdio>

namespace {

constexpr int kItens = 4;       // per order and per sale
// Each customer also gets one vehicle, and documents are dealt out to the customers in turn.
constexpr int kClientes = 500;

// Fills the shop with customers, vehicles and products, then with orders and sales in pairs that
// share a number, a date and a customer. Everything goes through one transaction, so the caller
// sees either the whole load or none of it.
void preencher(fb::Connection &db, int linhas)
{
    // One document stands for an order plus a sale, 8 items in all: 50000 rows give 6250
    // documents, 25000 items on each side. The division rounds down, and anything below 8 still
    // makes one document.
    const int documentos = std::max(1, linhas / (2 * kItens));
    fb::Transaction tx(db);
    fb::BulkInsert clientes(tx, "CLIENTE", {"CODIGO_CLI", "NOME_CLI", "STATUS_CLI"});
    fb::BulkInsert veiculos(tx, "VEICULO", {"CHAVE", "CLIENTE", "DESCRICAO", "MARCA", "MODELO"});
    for (int c = 0; c < kClientes; ++c) {
        clientes.addRow({1000 + c, QStringLiteral("CLIENTE %1 DA SILVA").arg(c), QStringLiteral("S")});
        veiculos.addRow({c + 1, 1000 + c, QStringLiteral("TRATOR %1").arg(c), QStringLiteral("VALTRA"),
                         QStringLiteral("BL%1").arg(c % 90)});
    }
    clientes.flush();
    veiculos.flush();
    fb::BulkInsert produtos(tx, "PRODUTO", {"ID_PRODUTO", "REFERENCIA", "DESCRICAO_PRODUTO", "COD_GRUPO", "COD_UNIDADE"});
    for (int p = 0; p < 1000; ++p)
        produtos.addRow({QStringLiteral("%1").arg(p, 6, 10, QLatin1Char('0')), QStringLiteral("REF-%1").arg(p),
                         QStringLiteral("PEÇA %1").arg(p), 1, QStringLiteral("UN")});
    produtos.flush();
    fb::BulkInsert ordens(tx, "ORDESERV", {"NUMOS", "DATAEMISSAO", "DATAENTREGA", "CLIENTE", "ID_VEICULO", "TOTAL_PRODUTO",
                                           "SERVICO", "TOTAL", "FECHADO", "TIPO_OS", "RESPONSAVEL"});
    fb::BulkInsert itens(tx, "ITENSERV", {"CHAVE", "NUMOS", "TIPO", "PRODUTO", "REFERENCIA", "DESCPRODUTO", "UNIDADE",
                                          "QUANT", "VALOR", "TOTAL", "SERVICO", "FUNCIONARIO"});
    fb::BulkInsert vendas(tx, "VENDA", {"ID_CONTROLE", "CODIGO_CLI", "ID_USUARIO", "COD_PAGAMENTO", "DATA", "STATUS",
                                        "TOTAL_VENDA"});
    fb::BulkInsert itensVenda(tx, "ITEM_VENDA", {"ID_CONTROLE", "ID_PRODUTO", "DESCRICAO_PROD", "QUANTIDADE",
                                                 "VALOR_UNITARIO", "TOTAL_UNITARIO"});
    const QDateTime inicio(QDate(2020, 1, 1), QTime(8, 0));
    // Runs on across orders, so order 1 takes item keys 1 to 4 and order 2 takes 5 to 8.
    int chave = 0;
    for (int d = 1; d <= documentos; ++d) {
        // Spreads the documents evenly over 1500 days; with 6250 of them, one falls every 20736
        // seconds. The product needs 64 bits: 1500 * 86400 is 129,600,000, which overflows an int
        // from d = 17.
        const QDateTime quando = inicio.addSecs(qint64(d) * 1500 * 86400 / documentos);
        // Customer 1000 + c owns vehicle c + 1, so an order's vehicle is always its own
        // customer's. Document 500 wraps to c = 0, customer 1000 and vehicle 1.
        const int c = d % kClientes;
        ordens.addRow({d, quando, quando.date().addDays(2), 1000 + c, c + 1, 40.0, 60.0, 100.0, QStringLiteral("S"), 0,
                       QStringLiteral("BALCÃO")});
        vendas.addRow({d, 1000 + c, 1, 1, quando.date(), QStringLiteral("FINALIZADO"), 40.0});
        for (int i = 0; i < kItens; ++i) {
            const int p = (d * kItens + i) % 1000;
            // Must be padded as in PRODUTO, or the items would match no product: 7 becomes
            // "000007".
            const QString produto = QStringLiteral("%1").arg(p, 6, 10, QLatin1Char('0'));
            // The first item of each order is the service, the other three are parts.
            itens.addRow({++chave, d, i ? QStringLiteral("P") : QStringLiteral("S"), produto, QStringLiteral("REF-%1").arg(p),
                          QStringLiteral("PEÇA %1").arg(p), QStringLiteral("UN"), 1.0, 10.0, 10.0,
                          i ? QStringLiteral("N") : QStringLiteral("S"), 1});
            itensVenda.addRow({d, produto, QStringLiteral("PEÇA %1").arg(p), 1.0, 10.0, 10.0});
        }
    }
    ordens.flush();
    itens.flush();
    vendas.flush();
    itensVenda.flush();
    // The raw side reads through an attachment of its own, which sees these rows only once they
    // are committed.
    tx.commit();
}

// The query as the floor runs it: the dates written in.
QByteArray bruta(const relatorios::os::Consulta &consulta)
{
    // These literals repeat the date range that main puts in the filters; change both together, or
    // the two sides would read different rows.
    QString sql = consulta.sql;
    sql.replace(QLatin1String(":P1"), QLatin1String("DATE '2020-01-01'"));
    sql.replace(QLatin1String(":P2"), QLatin1String("DATE '2030-12-31'"));
    return sql.toLatin1();
}

// Times one complete run and returns milliseconds. Query, columns and template all come from the
// same filters, so they agree with each other.
double primeiraPagina(fb::Connection &db, const relatorios::os::Filtros &filtros)
{
    QElapsedTimer t;
    t.start();
    // Declared before the report, which is given its address, so that the rows outlive it.
    qel::report::RowSet linhas;
    relatorios::lerLinhas(db, relatorios::os::montar(filtros), linhas, relatorios::os::campos(filtros));
    const relatorios::os::Escolha escolha = relatorios::os::escolher(filtros);
    auto relatorio = modelos::carregar(escolha.arquivo);
    relatorio->addDataset(escolha.conjunto, &linhas);
    // Any value the report asks for gets the same placeholder text, whatever its name.
    relatorio->setValueRequest([](const QString &) -> std::optional<QVariant> { return QStringLiteral("x"); });
    const auto preparado = relatorio->prepare();
    qel::report::ReportPreview preview(preparado->report, preparado->data);
    bool pintada = false;
    // Latches: a later paint of another page can't clear the flag.
    preview.setPaintedHandler([&](int pagina) { pintada = pintada || pagina == 1; });
    preview.show();
    // Sleeps between events instead of spinning, so waiting adds little CPU load to the measure.
    while (!pintada)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Read before closing, so tearing down the window isn't counted.
    const double ms = bench::ms(t);
    preview.close();
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int linhas = bench::intArg(argc, argv, "--rows", 50000);
    const int rounds = bench::intArg(argc, argv, "--rounds", 5);

    bench::Loja loja;
    std::printf("filling %d order items and %d sale items...\n", linhas / 2, linhas / 2);
    std::fflush(stdout);
    preencher(loja.dados.Conexao, linhas);
    bench::RawAttachment bruto(loja.banco);

    relatorios::os::Filtros filtros;
    filtros.tipo = relatorios::os::Tipo::Detalhado;
    filtros.vendas = true;
    // Wide enough to take in every generated document, the last of which falls in early 2024.
    filtros.inicial = QDate(2020, 1, 1);
    filtros.final_ = QDate(2030, 12, 31);
    const QByteArray sql = bruta(relatorios::os::montar(filtros));
    size_t n = 0;
    bench::buscarBruto(bruto, sql.constData(), std::nullopt, &n); // warms the page cache
    primeiraPagina(loja.dados.Conexao, filtros);                   // and the fonts
    std::printf("Detalhado with sales: %zu rows\n", n);

    // The warm-up runs above are left out of both series.
    bench::Series projeto, piso;
    bench::alternar(
        rounds, projeto, piso, [&] { return primeiraPagina(loja.dados.Conexao, filtros); },
        [&] { return bench::buscarBruto(bruto, sql.constData()); });
    bench::result(QStringLiteral("Ordem Serviço Detalhado with sales: first preview page, %1 items").arg(n), "ms",
                  projeto, piso, QStringLiteral("x<=2"));
    return 0;
}
