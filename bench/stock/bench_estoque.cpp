// The stock forms beside what they are built on, in one run:
//  1. saving a stock document of 200 items again (header, delete, 200 inserts
//     with their stock triggers) through the document save, against the
//     project's own lock of the same products (data::TravarProdutos) and the
//     same statements, prepared once, in one transaction; the sides
//     alternate (which goes first too), and before each save both read the
//     document the same way, untimed, so neither pays for cleaning up the
//     row versions the other left;
//  2. the purchase order's idle refill of its drop-downs with 100,000
//     products, against the raw fetch of the same names and descriptions, and
//     the time of each keystroke typed into the description list;
//  3. the history viewer on a product with 50,000 movements, against its two
//     queries fetched raw.
//
// Usage: bench_estoque [--rows produtos] [--movimentos N] [--rounds N] [--pasta DIR]
//        (QT_QPA_PLATFORM=offscreen)

#include "../common/Bench.h"
#include "../common/Teclado.h"
#include "data/GravacaoDocumento.h"
#include "data/untDados.h"
#include "kit/documento/ListaSuspensa.h"
#include "platform/firebird/BulkInsert.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "sales/estoque/HistoricoProduto.h"
#include "sales/estoque/LancamentoEstoque.h"
#include "sales/estoque/untControlePedidoCompra.h"
#include "sales/estoque/untVisualizaCompra.h"
#include "support/FirebirdServer.h"
#include "support/TestDatabase.h"
#include "support/TestEnv.h"
#include "util/untBiblioteca.h"

#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kItensDocumento = 200;

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

QString codigo(int i)
{
    return QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0'));
}

void preencher(fb::Connection &db, int produtos, int movimentos)
{
    fb::Transaction tx(db);
    {
        fb::Statement grupo(tx, QStringLiteral("INSERT INTO GRUPO (COD_GRUPO, DESCRICAO) VALUES (1, 'GERAL')"));
        grupo.execute(tx);
    }
    {
        fb::BulkInsert bulk(tx, QStringLiteral("PRODUTO"),
                            {QStringLiteral("ID_PRODUTO"), QStringLiteral("DESCRICAO_PRODUTO"),
                             QStringLiteral("PRECO_CUSTO"), QStringLiteral("COD_GRUPO"),
                             QStringLiteral("ESTOQUE_FISICO"), QStringLiteral("ESTOQUE_CONTABIL")});
        static const char *nomes[] = {"PARAFUSO", "PORCA", "ARRUELA", "BUCHA", "BROCA", "TINTA", "LIXA", "CHAVE"};
        for (int i = 0; i < produtos; ++i)
            bulk.addRow({codigo(i), QStringLiteral("%1 AÇO %2 N. %3").arg(QLatin1String(nomes[i % 8])).arg(1 + i % 16).arg(i),
                         1.25 + (i % 100), 1, 1000.0, 1000.0});
        bulk.flush();
    }
    {
        fb::BulkInsert bulk(tx, QStringLiteral("FORNECEDOR"), {QStringLiteral("CODIGO_FOR"), QStringLiteral("NOME_FOR")});
        for (int i = 1; i <= 1000; ++i)
            bulk.addRow({i, QStringLiteral("FORNECEDOR %1 LTDA").arg(i, 4, 10, QLatin1Char('0'))});
        bulk.flush();
    }
    // Half the movements are stock documents, half sales, of product 0.
    {
        fb::BulkInsert docs(tx, QStringLiteral("ESTOQUE_PRODUTO"),
                            {QStringLiteral("ID_ESTOQUE"), QStringLiteral("NUM_NOTA"), QStringLiteral("DATA"),
                             QStringLiteral("CODIGO_FOR"), QStringLiteral("TIPO_ESTOQUE")});
        fb::BulkInsert itens(tx, QStringLiteral("ITEM_ESTOQUE_PRODUTO"),
                             {QStringLiteral("ID_ESTOQUE"), QStringLiteral("ID_PRODUTO"), QStringLiteral("QUANTIDADE"),
                              QStringLiteral("PRECO_UNITARIO"), QStringLiteral("TIPO"), QStringLiteral("ENT_SAI"),
                              QStringLiteral("NOVO")});
        const QDate inicio(2015, 1, 1);
        for (int i = 0; i < movimentos / 2; ++i) {
            docs.addRow({100000 + i, QStringLiteral("NF%1").arg(i), inicio.addDays(i % 3000), 1 + i % 1000,
                         QStringLiteral("E")});
            itens.addRow({100000 + i, codigo(0), 1.0 + i % 9, 2.0 + i % 50, QStringLiteral("N"), QStringLiteral("E"),
                          QStringLiteral("S")});
        }
        docs.flush();
        itens.flush();
        fb::BulkInsert vendas(tx, QStringLiteral("VENDA"),
                              {QStringLiteral("ID_CONTROLE"), QStringLiteral("CODIGO_CLI"), QStringLiteral("ID_USUARIO"),
                               QStringLiteral("COD_PAGAMENTO"), QStringLiteral("DATA")});
        fb::BulkInsert vendidos(tx, QStringLiteral("ITEM_VENDA"),
                                {QStringLiteral("ID_CONTROLE"), QStringLiteral("ID_PRODUTO"), QStringLiteral("QUANTIDADE"),
                                 QStringLiteral("VALOR_UNITARIO"), QStringLiteral("ORCAMENTO")});
        for (int i = 0; i < movimentos - movimentos / 2; ++i) {
            vendas.addRow({100000 + i, 1, 1, 1, inicio.addDays(i % 3000)});
            vendidos.addRow({100000 + i, codigo(0), 1.0 + i % 5, 5.0 + i % 40, QStringLiteral("N")});
        }
        vendas.flush();
        vendidos.flush();
    }
    tx.commit();
}

// ---- 1. the document save

// The document's statements prepared once, run raw in one transaction.
struct GravacaoBruta {
    explicit GravacaoBruta(fb::Connection &db)
        : conexao(db)
    {
        fb::Transaction tx(db);
        cabecalho = std::make_unique<fb::Statement>(
            tx, QStringLiteral("UPDATE ESTOQUE_PRODUTO SET NUM_NOTA = ?, OBSERVACAO = ? WHERE ID_ESTOQUE = ?"));
        apagar = std::make_unique<fb::Statement>(tx, QStringLiteral("DELETE FROM ITEM_ESTOQUE_PRODUTO WHERE ID_ESTOQUE = ?"));
        inserir = std::make_unique<fb::Statement>(
            tx, QStringLiteral("INSERT INTO ITEM_ESTOQUE_PRODUTO (ID_ESTOQUE, ID_PRODUTO, QUANTIDADE, PRECO_UNITARIO, "
                               "TIPO, ENT_SAI, NOVO) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        tx.commit();
    }
    double gravar(int documento, int rodada)
    {
        QElapsedTimer t;
        t.start();
        fb::Transaction tx(conexao);
        QStringList codigos;
        for (int i = 0; i < kItensDocumento; ++i)
            codigos << codigo(1 + i);
        data::TravarProdutos(tx, codigos);
        cabecalho->setParam(0, QStringLiteral("BENCH"));
        cabecalho->setParam(1, QStringLiteral("RODADA %1").arg(rodada));
        cabecalho->setParam(2, documento);
        cabecalho->execute(tx);
        apagar->setParam(0, documento);
        apagar->execute(tx);
        for (int i = 0; i < kItensDocumento; ++i) {
            inserir->setParam(0, documento);
            inserir->setParam(1, codigo(1 + i));
            inserir->setParam(2, 2.0);
            inserir->setParam(3, 1.5);
            inserir->setParam(4, QStringLiteral("N"));
            inserir->setParam(5, QStringLiteral("E"));
            inserir->setParam(6, QStringLiteral("N"));
            inserir->execute(tx);
        }
        tx.commit();
        return ms(t);
    }
    fb::Connection &conexao;
    std::unique_ptr<fb::Statement> cabecalho, apagar, inserir;
};

// The read both sides get before a save, untimed: the document as the form
// loads it (its rows read, so the versions the last save left are cleaned up here).
void lerDocumento(TDados &dados, int documento)
{
    vendas::LancamentoEstoque doc(dados);
    vendas::CabecalhoEstoque c;
    doc.carregar(documento, &c);
}

double gravacaoDocumento(TDados &dados, int documento, int rodada)
{
    vendas::LancamentoEstoque doc(dados);
    vendas::CabecalhoEstoque c;
    doc.carregar(documento, &c);
    c.observacao = QStringLiteral("RODADA %1").arg(rodada); // the header changes, as a user's edit
    QElapsedTimer t;
    t.start();
    if (doc.gravar(c) != data::Gravacao::Gravado)
        std::printf("  gravação recusada!\n");
    return ms(t);
}

// ---- 2. the drop-downs

double buscaBruta(fb::Connection &db)
{
    QElapsedTimer t;
    t.start();
    QStringList nomes, descricoes;
    fb::TransactionOptions leitura;
    leitura.readOnly = true;
    fb::Transaction tx(db, leitura);
    for (auto [sql, lista] : {std::pair{"select NOME_FOR from FORNECEDOR order by NOME_FOR", &nomes},
                              std::pair{"select DESCRICAO_PRODUTO from PRODUTO order by DESCRICAO_PRODUTO", &descricoes}}) {
        fb::Statement s(tx, QLatin1String(sql));
        fb::ResultSet r = s.open(tx);
        while (r.next())
            lista->append(r.value(0).toString());
    }
    tx.commit();
    return ms(t);
}

void parteUm(TDados &dados, int rodadas, const QString &onde)
{
    int documento = 0;
    {
        vendas::LancamentoEstoque doc(dados);
        doc.novo();
        for (int i = 0; i < kItensDocumento; ++i) {
            vendas::ItemEstoque item;
            item.idProduto = codigo(1 + i);
            item.quantidade = qel::Money::fromWhole(2);
            item.precoUnitario = qel::Money::fromDouble(1.5);
            doc.itens().adicionar(item);
        }
        vendas::CabecalhoEstoque c;
        c.numNota = QStringLiteral("BENCH");
        c.tipoEstoque = QStringLiteral("E");
        doc.gravar(c);
        documento = *doc.idEstoque();
    }
    GravacaoBruta bruta(dados.Conexao);
    lerDocumento(dados, documento);
    bruta.gravar(documento, -1); // warm-up
    bench::Series bruto, formulario;
    bench::alternar(
        rodadas, formulario, bruto,
        [&] {
            lerDocumento(dados, documento);
            return gravacaoDocumento(dados, documento, int(formulario.size()));
        },
        [&] {
            lerDocumento(dados, documento);
            return bruta.gravar(documento, int(bruto.size()));
        });
    bench::result(QStringLiteral("stock document of %1 items saved again, %2, against its locks and writes prepared once")
                      .arg(kItensDocumento)
                      .arg(onde),
                  "ms", formulario, bruto,
                  onde == QLatin1String("embedded") ? bench::meta("estoque.gravar") : bench::Meta{QStringLiteral("-"), QStringLiteral("-")});
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    bench::usarPasta(argc, argv);
    QApplication app(argc, argv);
    const bool posicional = argc > 1 && argv[1][0] != '-';
    const int produtos = posicional ? std::atoi(argv[1]) : bench::intArg(argc, argv, "--rows", 100000);
    const int movimentos = posicional && argc > 2 ? std::atoi(argv[2]) : bench::intArg(argc, argv, "--movimentos", 50000);
    const int rodadas = posicional && argc > 3 ? std::atoi(argv[3]) : bench::intArg(argc, argv, "--rounds", 15);

    const QString loja = testenv::processTempDir() + QStringLiteral("/loja");
    QDir().mkpath(loja);
    DefinirPastaPrograma(loja);
    TDados dados;
    Dados = &dados;
    dados.Conexao.attach(testdb::freshShopDatabase());
    std::printf("preenchendo %d produtos e %d movimentos...\n", produtos, movimentos);
    preencher(dados.Conexao, produtos, movimentos);

    // ---- 1, embedded and over a server on this machine
    parteUm(dados, rodadas, QStringLiteral("embedded"));
    {
        testdb::FirebirdServer servidor;
        if (!servidor.start()) {
            std::printf("  (sem servidor: %s)\n", qPrintable(servidor.errorString()));
        } else {
            TDados remoto;
            remoto.Conexao.attach(servidor.createDatabase(QStringLiteral("bench"), true));
            preencher(remoto.Conexao, kItensDocumento + 1, 0);
            parteUm(remoto, rodadas, QStringLiteral("loopback server"));
            remoto.fecharCadeias();
            remoto.Conexao.detach();
            servidor.stop();
        }
    }

    // ---- 2
    bench::Series busca, ocioso;
    buscaBruta(dados.Conexao);
    {
        TfrmControlePedidoCompra pedido;
        pedido.show();
        QApplication::processEvents();
        for (int i = 0; i < rodadas; ++i) {
            const auto medirBusca = [&] { busca.add(buscaBruta(dados.Conexao)); };
            const auto medirOcioso = [&] {
                QElapsedTimer t;
                t.start();
                pedido.Cancelar(); // the idle state: both lists read again
                ocioso.add(ms(t));
            };
            if (i % 2 == 0) {
                medirBusca();
                medirOcioso();
            } else {
                medirOcioso();
                medirBusca();
            }
        }
        const double bb = busca.median(), oo = ocioso.median();
        std::printf("\n2. lista de %d descrições e 1000 fornecedores (mediana de %d):\n"
                    "  busca bruta dos nomes          %8.1f ms\n  estado ocioso do pedido        %8.1f ms  (%.2fx, meta <= 1.3x)\n",
                    pedido.cmbbxDescricaoProduto->quantidade(), rodadas, bb, oo, oo / bb);
        bench::result(QStringLiteral("purchase order idle: its lists refilled, %1 products").arg(produtos), "ms", ocioso,
                      busca, bench::meta("estoque.ocioso"));

        pedido.Novo();
        QLineEdit *edit = pedido.cmbbxDescricaoProduto->lineEdit();
        edit->setFocus();
        QApplication::processEvents();
        double pior = 0, soma = 0;
        bench::Series teclas;
        const QString digitado = QStringLiteral("porca aço 2 n. 9");
        for (const QChar c : digitado) {
            const double d = bench::teclar(edit, c);
            pior = std::max(pior, d);
            soma += d;
        }
        teclas.add(pior);
        std::printf("  digitação na lista: %lld teclas, média %.2f ms, pior %.2f ms (um quadro: 16,7 ms); "
                    "%d sugestões para \"%s\"\n",
                    qlonglong(digitado.size()), soma / double(digitado.size()), pior,
                    pedido.cmbbxDescricaoProduto->completar()->completionCount(), qPrintable(edit->text()));
        bench::result(QStringLiteral("purchase order: worst keystroke in the description list, %1 products").arg(produtos),
                      "ms", teclas, {}, bench::meta("estoque.tecla"));
    }

    // ---- 3
    bench::Series consultas, visualizador;
    int linhasCompras = 0, linhasVendas = 0;
    auto bruta = [&] {
        QElapsedTimer t;
        t.start();
        fb::TransactionOptions leitura;
        leitura.readOnly = true;
        fb::Transaction tx(dados.Conexao, leitura);
        qint64 celulas = 0;
        for (const QString *sql : {&vendas::HistoricoProduto::kSqlCompras, &vendas::HistoricoProduto::kSqlVendas}) {
            fb::Statement s(tx, *sql);
            s.setParam(QStringLiteral("PRODUTO"), codigo(0));
            fb::ResultSet r = s.open(tx);
            while (r.next())
                for (int c = 0; c < r.columnCount(); ++c)
                    celulas += r.value(c).isValid();
        }
        tx.commit();
        return ms(t);
    };
    bruta();
    bench::alternar(
        rodadas, visualizador, consultas,
        [&] {
            TfrmVisualizaCompra v;
            v.CodigoProduto = codigo(0);
            v.DescricaoProduto = QStringLiteral("PRODUTO 0");
            QElapsedTimer t;
            t.start();
            v.Carregar();
            const double tempo = ms(t);
            linhasCompras = v.historico().totaisCompras().linhas;
            linhasVendas = v.historico().totaisVendas().linhas;
            return tempo;
        },
        bruta);
    const double cb = consultas.median(), vv = visualizador.median();
    std::printf("\n3. histórico de um produto com %d movimentos (%d linhas de compra, %d de venda; mediana de %d):\n"
                "  as duas consultas brutas       %8.1f ms\n  visualizador                   %8.1f ms  (%.2fx, meta <= 1.3x)\n",
                movimentos, linhasCompras, linhasVendas, rodadas, cb, vv, vv / cb);
    bench::result(QStringLiteral("product history viewer, %1 movements, against its two queries raw").arg(movimentos),
                  "ms", visualizador, consultas, bench::meta("estoque.historico"));
    dados.fecharCadeias();
    return 0;
}
