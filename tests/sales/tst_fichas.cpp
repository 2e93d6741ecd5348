// Item tickets: how many per item, FICHA.TXT replaced at every call, ports
// and printers that fail (a message, nothing marked), one print job per
// ticket, and a second closing that tickets only the new items.

#include "VendaTeste.h"

#include "platform/textprint/Printers.h"
#include "platform/widgets/Messages.h"
#include "sales/impressao/FichasVenda.h"
#include "sales/impressao/ImpressaoVenda.h"
#include "support/Captura.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"
#include "util/untBiblioteca.h"

#include <QFile>
#include <QPrinter>
#include <QtTest>

using C = Chave;

class TestFichas : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    int m_usuario = 0;
    int m_cliente = 0;

    int novaVenda(const QList<QPair<QString, double>> &itens)
    {
        vendateste::Venda v;
        v.cliente = m_cliente;
        v.usuario = m_usuario;
        const int venda = vendateste::venda(m_loja->conexao(), v);
        for (const auto &[descricao, quantidade] : itens)
            vendateste::item(m_loja->conexao(), venda, QStringLiteral("0001"), descricao, quantidade, 7.5);
        return venda;
    }

    int marcados(int venda)
    {
        return shopsql::scalar(m_loja->conexao(),
                               "SELECT COUNT(*) FROM ITEM_VENDA WHERE ID_CONTROLE = ? AND IMP_INTERNA = 'S'", {venda})
            .toInt();
    }

    static QString ficha()
    {
        QFile arquivo(ArquivoPrograma(QStringLiteral("FICHA.TXT")));
        return arquivo.open(QIODevice::ReadOnly) ? QString::fromLatin1(arquivo.readAll()) : QString();
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        vendateste::empresa(m_loja->conexao());
        m_usuario = vendateste::usuario(m_loja->conexao(), QStringLiteral("MARIA"));
        m_cliente = vendateste::cliente(m_loja->conexao(), QStringLiteral("JOSÉ"));
    }

    void counts_data()
    {
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<int>("fichas");
        QTest::newRow("3") << 3.0 << 3;
        QTest::newRow("2.5 to the even 2") << 2.5 << 2;
        QTest::newRow("3.5 to the even 4") << 3.5 << 4;
        QTest::newRow("0.4") << 0.4 << 0;
        QTest::newRow("-1") << -1.0 << 0;
        QTest::newRow("2.50004 on four decimals is 2.5") << 2.50004 << 2;
    }
    void counts()
    {
        QFETCH(double, quantidade);
        QFETCH(int, fichas);
        QCOMPARE(vendas::quantidadeFichas(quantidade), fichas);
        // The same through the file: one "FICHA" heading per ticket.
        vendateste::configurar({{C::ImpressoraImpFicha, "LPTA"}});
        const int venda = novaVenda({{QStringLiteral("SEMENTE DE MILHO"), quantidade}});
        qel::msg::ScriptedAnswers caixas;
        QVERIFY(vendas::ImprimirFichasDaVenda(nullptr, QString::number(venda)));
        QCOMPARE(caixas.texts(), QStringList());
        QCOMPARE(ficha().count(QStringLiteral("               FICHA                 \r\n")), fichas);
        QCOMPARE(marcados(venda), 1); // marked even when it gave no ticket
    }

    // One ticket as the file holds it; the file keeps only the latest call.
    void fileHoldsTheLastCallOnly()
    {
        vendateste::configurar({{C::ImpressoraImpFicha, " LPTA "}});
        const int primeira = novaVenda({{QStringLiteral("ADUBO"), 3}, {QStringLiteral("LUVA"), 1}});
        QVERIFY(vendas::ImprimirFichasDaVenda(nullptr, QString::number(primeira)));
        QCOMPARE(ficha().count(QStringLiteral("FICHA ")), 4);
        const int segunda = novaVenda({{QStringLiteral("CAIXA D'AGUA 500L - TAMPA ROSQUEÁVEL AZUL"), 1}});
        QVERIFY(vendas::ImprimirFichasDaVenda(nullptr, QString::number(segunda)));
        const QString texto = ficha();
        const QString agora = texto.section(QStringLiteral("\r\n"), 2, 2); // "Data : dd/mm/yyyy - hh:mm:ss"
        QVERIFY2(agora.startsWith(QStringLiteral("Data : ")), qPrintable(agora));
        QCOMPARE(texto, QStringLiteral("BOA TERRA\r\n\r\n") + agora
                            + QStringLiteral("\r\n\r\n"
                                             "               FICHA                 \r\n"
                                             "=====================================\r\n"
                                             "Produto                              \r\n"
                                             "\r\n"
                                             "-------------------------------------\r\n"
                                             "CAIXA D'AGUA 500L - TAMPA ROSQUEÁVEL \r\n"
                                             "Valor :   R$7,50\r\n"
                                             "=====================================\r\n"
                                             "\r\n\r\n\r\n\r\n\r\n"));
    }

    // A second closing tickets only the items added since the first.
    void secondClosingTicketsNewItemsOnly()
    {
        vendateste::configurar({{C::ImpressoraImpFicha, "LPTA"}});
        const int venda = novaVenda({{QStringLiteral("ADUBO"), 2}});
        QVERIFY(vendas::ImprimirFichasDaVenda(nullptr, QString::number(venda)));
        QCOMPARE(ficha().count(QStringLiteral("ADUBO")), 2);
        vendateste::item(m_loja->conexao(), venda, QStringLiteral("0002"), QStringLiteral("REGADOR"), 1, 20);
        QVERIFY(vendas::ImprimirFichasDaVenda(nullptr, QString::number(venda)));
        QCOMPARE(ficha().count(QStringLiteral("ADUBO")), 0);
        QCOMPARE(ficha().count(QStringLiteral("REGADOR")), 1);
        QCOMPARE(marcados(venda), 2);
    }

    // A port that is not there: a message, and the items stay unmarked.
    void missingDeviceLeavesItemsUnmarked()
    {
        vendateste::configurar({{C::ImpressoraImpFicha, "LPT2:"}, {C::PortasLpt2, "/dev/qel-porta-inexistente"}});
        const int venda = novaVenda({{QStringLiteral("ADUBO"), 1}});
        qel::msg::ScriptedAnswers caixas;
        QVERIFY(!vendas::ImprimirFichasDaVenda(nullptr, QString::number(venda)));
        QCOMPARE(caixas.texts().size(), 1);
        QVERIFY2(caixas.texts().first().contains(QStringLiteral("/dev/qel-porta-inexistente")),
                 qPrintable(caixas.texts().first()));
        QCOMPARE(marcados(venda), 0);

        // The same port mapped to a device the test owns: the tickets go there.
        const QString dispositivo = m_loja->arquivo(QStringLiteral("lpt2.dev"));
        QFile criar(dispositivo);
        QVERIFY(criar.open(QIODevice::WriteOnly));
        criar.close();
        vendateste::configurar({{C::PortasLpt2, dispositivo}});
        QVERIFY(vendas::ImprimirFichasDaVenda(nullptr, QString::number(venda)));
        QVERIFY(criar.open(QIODevice::ReadOnly));
        QVERIFY(criar.readAll().contains("ADUBO"));
        QCOMPARE(marcados(venda), 1);
    }

    // A printer name: one job per ticket, drawn; no printer is a message.
    void printerJobs()
    {
        vendateste::configurar({{C::ImpressoraImpFicha, "Balcao Fichas"}});
        const int venda = novaVenda({{QStringLiteral("ADUBO"), 2}, {QStringLiteral("LUVA"), 1}});
        QStringList pedidas;
        bool padraoAceito = true;
        const QString pdf = testkit::arquivoTemporario(QStringLiteral("ficha.pdf"));
        const auto anterior = qel::textprint::setPrinterRedirect(
            [&](QPrinter &printer, const QString &nome, qel::textprint::UnknownPrinter unknown) {
                pedidas << nome;
                padraoAceito = padraoAceito && unknown == qel::textprint::UnknownPrinter::UseDefault;
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
                return QString();
            });
        QVERIFY(vendas::ImprimirFichasDaVenda(nullptr, QString::number(venda)));
        QCOMPARE(pedidas, QStringList(3, QStringLiteral("Balcao Fichas")));
        QVERIFY(padraoAceito); // an unknown name prints on the default printer
        const QString texto = testkit::textoPdf(pdf); // the last job: the glove's ticket
        QVERIFY2(texto.contains(QStringLiteral("FICHA")) && texto.contains(QStringLiteral("LUVA"))
                     && texto.contains(QStringLiteral("Valor : R$7,50")) && texto.contains(QStringLiteral("BOA TERRA")),
                 qPrintable(texto));
        QVERIFY(!testkit::paginaPdf(pdf).isNull());
        QCOMPARE(marcados(venda), 2);

        qel::textprint::setPrinterRedirect([](QPrinter &, const QString &, qel::textprint::UnknownPrinter) {
            return QStringLiteral("Nenhuma impressora instalada.");
        });
        const int outra = novaVenda({{QStringLiteral("ADUBO"), 1}});
        qel::msg::ScriptedAnswers caixas;
        QVERIFY(!vendas::ImprimirFichasDaVenda(nullptr, QString::number(outra)));
        QCOMPARE(caixas.texts(), QStringList{"Nenhuma impressora instalada."});
        QCOMPARE(marcados(outra), 0);
        qel::textprint::setPrinterRedirect(anterior);
    }

    // IMP_FICHA empty: no tickets, nothing marked.
    void noTicketPrinter()
    {
        vendateste::configurar({{C::ImpressoraImpFicha, ""}});
        const int venda = novaVenda({{QStringLiteral("ADUBO"), 1}});
        QVERIFY(vendas::ImprimirFichasDaVenda(nullptr, QString::number(venda)));
        QCOMPARE(marcados(venda), 0);
    }

    void destinations_data()
    {
        QTest::addColumn<QString>("impFicha");
        QTest::addColumn<int>("canal");
        QTest::addColumn<QString>("nome");
        QTest::newRow("empty") << "  " << int(vendas::CanalFicha::Nenhum) << "";
        QTest::newRow("LPTA") << "LPTA" << int(vendas::CanalFicha::Arquivo) << ArquivoPrograma("FICHA.TXT");
        QTest::newRow("LPT1") << "LPT1" << int(vendas::CanalFicha::Porta) << "LPT1";
        QTest::newRow("LPT1: drops the colon") << "LPT1:" << int(vendas::CanalFicha::Porta) << "LPT1";
        QTest::newRow("printer") << "Epson" << int(vendas::CanalFicha::Impressora) << "Epson";
        QTest::newRow("lpta is a printer name") << "lpta" << int(vendas::CanalFicha::Impressora) << "lpta";
    }
    void destinations()
    {
        QFETCH(QString, impFicha);
        QFETCH(int, canal);
        QFETCH(QString, nome);
        const vendas::DestinoFicha destino = vendas::destinoFichas(impFicha);
        QCOMPARE(int(destino.canal), canal);
        QCOMPARE(destino.nome, nome);
    }

    void cleanupTestCase() { m_loja.reset(); }
};

QTEST_MAIN(TestFichas)
#include "tst_fichas.moc"
