// The stock forms beside what they are built on, in one run:
//  1. saving a stock document of 200 items again (header, delete, 200 inserts
//     with their stock triggers) through the document save, against the same
//     statements run raw in one transaction;
//  2. the purchase order's idle refill of its drop-downs with 100,000
//     products, against the raw fetch of the same names and descriptions, and
//     the time of each keystroke typed into the description list;
//  3. the history viewer on a product with 50,000 movements, against its two
//     queries fetched raw.
//
// Usage: bench_estoque [produtos] [movimentos] [rodadas]   (QT_QPA_PLATFORM=offscreen)

#include "../common/Teclado.h"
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

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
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

double gravacaoBruta(fb::Connection &db, int documento)
{
    QElapsedTimer t;
    t.start();
    fb::Transaction tx(db);
    fb::Statement cabecalho(tx, QStringLiteral("UPDATE ESTOQUE_PRODUTO SET NUM_NOTA = ?, OBSERVACAO = ? "
                                               "WHERE ID_ESTOQUE = ?"));
    cabecalho.setParam(0, QStringLiteral("BENCH"));
    cabecalho.setParam(1, QStringLiteral("BRUTO"));
    cabecalho.setParam(2, documento);
    cabecalho.execute(tx);
    fb::Statement apagar(tx, QStringLiteral("DELETE FROM ITEM_ESTOQUE_PRODUTO WHERE ID_ESTOQUE = ?"));
    apagar.setParam(0, documento);
    apagar.execute(tx);
    fb::Statement inserir(tx, QStringLiteral("INSERT INTO ITEM_ESTOQUE_PRODUTO (ID_ESTOQUE, ID_PRODUTO, QUANTIDADE, "
                                             "PRECO_UNITARIO, TIPO, ENT_SAI, NOVO) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < kItensDocumento; ++i) {
        inserir.setParam(0, documento);
        inserir.setParam(1, codigo(1 + i));
        inserir.setParam(2, 2.0);
        inserir.setParam(3, 1.5);
        inserir.setParam(4, QStringLiteral("N"));
        inserir.setParam(5, QStringLiteral("E"));
        inserir.setParam(6, QStringLiteral("N"));
        inserir.execute(tx);
    }
    tx.commit();
    return ms(t);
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
    std::vector<double> bruto, formulario;
    gravacaoBruta(dados.Conexao, documento); // warm-up
    for (int i = 0; i < rodadas; ++i) {
        bruto.push_back(gravacaoBruta(dados.Conexao, documento));
        formulario.push_back(gravacaoDocumento(dados, documento, i));
    }
    // The commit waits for the disk, whose time varies with what else runs:
    // the best of the rounds is given beside the median.
    const double b = mediana(bruto), f = mediana(formulario);
    const double bMin = *std::min_element(bruto.begin(), bruto.end());
    const double fMin = *std::min_element(formulario.begin(), formulario.end());
    std::printf("\n1. documento de %d itens gravado de novo, %s (%d rodadas alternadas; mediana / melhor):\n"
                "  comandos brutos numa transação %8.1f / %6.1f ms\n"
                "  gravação do documento          %8.1f / %6.1f ms  (%.2fx / %.2fx, meta <= 1.5x)\n",
                kItensDocumento, qPrintable(onde), rodadas, b, bMin, f, fMin, f / b, fMin / bMin);

}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int produtos = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int movimentos = argc > 2 ? std::atoi(argv[2]) : 50000;
    const int rodadas = argc > 3 ? std::atoi(argv[3]) : 15;

    const QString loja = testenv::processTempDir() + QStringLiteral("/loja");
    QDir().mkpath(loja);
    DefinirPastaPrograma(loja);
    TDados dados;
    Dados = &dados;
    dados.Conexao.attach(testdb::freshShopDatabase());
    std::printf("preenchendo %d produtos e %d movimentos...\n", produtos, movimentos);
    preencher(dados.Conexao, produtos, movimentos);

    // ---- 1, embedded and over a server on this machine
    parteUm(dados, rodadas, QStringLiteral("embutido"));
    {
        testdb::FirebirdServer servidor;
        if (!servidor.start()) {
            std::printf("  (sem servidor: %s)\n", qPrintable(servidor.errorString()));
        } else {
            TDados remoto;
            remoto.Conexao.attach(servidor.createDatabase(QStringLiteral("bench"), true));
            preencher(remoto.Conexao, kItensDocumento + 1, 0);
            parteUm(remoto, rodadas, QStringLiteral("servidor local"));
            remoto.fecharCadeias();
            remoto.Conexao.detach();
            servidor.stop();
        }
    }

    // ---- 2
    std::vector<double> busca, ocioso;
    buscaBruta(dados.Conexao);
    {
        TfrmControlePedidoCompra pedido;
        pedido.show();
        QApplication::processEvents();
        for (int i = 0; i < rodadas; ++i) {
            busca.push_back(buscaBruta(dados.Conexao));
            QElapsedTimer t;
            t.start();
            pedido.Cancelar(); // the idle state: both lists read again
            ocioso.push_back(ms(t));
        }
        const double bb = mediana(busca), oo = mediana(ocioso);
        std::printf("\n2. lista de %d descrições e 1000 fornecedores (mediana de %d):\n"
                    "  busca bruta dos nomes          %8.1f ms\n  estado ocioso do pedido        %8.1f ms  (%.2fx, meta <= 1.3x)\n",
                    pedido.cmbbxDescricaoProduto->quantidade(), rodadas, bb, oo, oo / bb);

        pedido.Novo();
        QLineEdit *edit = pedido.cmbbxDescricaoProduto->lineEdit();
        edit->setFocus();
        QApplication::processEvents();
        double pior = 0, soma = 0;
        const QString digitado = QStringLiteral("porca aço 2 n. 9");
        for (const QChar c : digitado) {
            const double d = bench::teclar(edit, c);
            pior = std::max(pior, d);
            soma += d;
        }
        std::printf("  digitação na lista: %lld teclas, média %.2f ms, pior %.2f ms (um quadro: 16,7 ms); "
                    "%d sugestões para \"%s\"\n",
                    qlonglong(digitado.size()), soma / double(digitado.size()), pior,
                    pedido.cmbbxDescricaoProduto->completar()->completionCount(), qPrintable(edit->text()));
    }

    // ---- 3
    std::vector<double> consultas, visualizador;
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
    for (int i = 0; i < rodadas; ++i) {
        consultas.push_back(bruta());
        TfrmVisualizaCompra v;
        v.CodigoProduto = codigo(0);
        v.DescricaoProduto = QStringLiteral("PRODUTO 0");
        QElapsedTimer t;
        t.start();
        v.Carregar();
        visualizador.push_back(ms(t));
        linhasCompras = v.historico().totaisCompras().linhas;
        linhasVendas = v.historico().totaisVendas().linhas;
    }
    const double cb = mediana(consultas), vv = mediana(visualizador);
    std::printf("\n3. histórico de um produto com %d movimentos (%d linhas de compra, %d de venda; mediana de %d):\n"
                "  as duas consultas brutas       %8.1f ms\n  visualizador                   %8.1f ms  (%.2fx, meta <= 1.3x)\n",
                movimentos, linhasCompras, linhasVendas, rodadas, cb, vv, vv / cb);
    dados.fecharCadeias();
    return 0;
}
