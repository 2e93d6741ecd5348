// The product record's rules without a form: next code, EAN-13 from the
// company prefix, price and margin, the balances a save writes, the picture.

#include "master/ProdutoRules.h"
#include "util/untBiblioteca.h"

#include <QtTest>

using qel::Money;
namespace produto = cadastros::produto;

Q_DECLARE_METATYPE(Money)

namespace {

Money dinheiro(const char *texto)
{
    return Money::fromUnits(qRound64(QByteArray(texto).toDouble() * Money::kScale));
}

} // namespace

class TestProdutoRules : public QObject {
    Q_OBJECT

private slots:
    void proximoCodigo_data()
    {
        QTest::addColumn<qint64>("maior"); // -1: no numeric code stored
        QTest::addColumn<QString>("tamanho");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<bool>("gerado");
        QTest::newRow("no product") << qint64(-1) << "" << "1" << true;
        QTest::newRow("no product, length 4") << qint64(-1) << "4" << "0001" << true;
        QTest::newRow("7 is the highest") << qint64(7) << "" << "8" << true;
        QTest::newRow("length 6") << qint64(7) << "6" << "000008" << true;
        QTest::newRow("length with blanks") << qint64(7) << " 3 " << "008" << true;
        QTest::newRow("longer than the length: never cut") << qint64(12345) << "3" << "12346" << true;
        QTest::newRow("eighteen nines") << qint64(999999999999999999) << "" << "1000000000000000000" << true;
        QTest::newRow("length that is not a number") << qint64(7) << "4X" << "" << false;
    }
    void proximoCodigo()
    {
        QFETCH(qint64, maior);
        QFETCH(QString, tamanho);
        QFETCH(QString, esperado);
        QFETCH(bool, gerado);
        const auto codigo = produto::proximoCodigo(maior < 0 ? std::nullopt : std::optional<qint64>(maior), tamanho);
        QCOMPARE(codigo.has_value(), gerado);
        if (gerado)
            QCOMPARE(*codigo, esperado);
    }

    void codigoBarras_data()
    {
        QTest::addColumn<QString>("prefixo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("resultado");
        QTest::addColumn<QString>("barras");
        using R = produto::CodigoBarras::Resultado;
        QTest::newRow("7891 + 25") << "7891" << "25" << int(R::Gerado) << "7891000000250";
        QTest::newRow("7891 + 00012345") << "7891" << "00012345" << int(R::Gerado) << "7891000123454";
        QTest::newRow("eight digits") << "7890" << "12345678" << int(R::Gerado) << "7890123456784";
        QTest::newRow("no prefix") << "" << "25" << int(R::SemPrefixo) << "";
        QTest::newRow("blank prefix") << "  " << "25" << int(R::SemPrefixo) << "";
        QTest::newRow("code with letters") << "7891" << "AB1" << int(R::NaoGerado) << "";
        QTest::newRow("nine digits") << "7891" << "123456789" << int(R::NaoGerado) << "";
        QTest::newRow("three-digit prefix") << "789" << "25" << int(R::NaoGerado) << "";
        QTest::newRow("prefix with a letter") << "78A1" << "25" << int(R::NaoGerado) << "";
        QTest::newRow("no code") << "7891" << "" << int(R::NaoGerado) << "";
    }
    void codigoBarras()
    {
        QFETCH(QString, prefixo);
        QFETCH(QString, codigo);
        QFETCH(int, resultado);
        QFETCH(QString, barras);
        const produto::CodigoBarras b = produto::codigoBarras(prefixo, codigo);
        QCOMPARE(int(b.resultado), resultado);
        QCOMPARE(b.codigo, barras);
        if (b.resultado == produto::CodigoBarras::Resultado::Gerado) {
            QCOMPARE(b.codigo.size(), 13);
            QVERIFY(ValidarEAN(b.codigo));
        }
    }

    void precoPelaMargem_data()
    {
        QTest::addColumn<QByteArray>("custo");
        QTest::addColumn<QByteArray>("margem");
        QTest::addColumn<QByteArray>("preco");
        QTest::newRow("10 + 30%") << QByteArray("10") << QByteArray("30") << QByteArray("13");
        QTest::newRow("3 + 33,3333%: 0,999999 to 1") << QByteArray("3") << QByteArray("33.3333") << QByteArray("4");
        QTest::newRow("0,3333 + 50%") << QByteArray("0.3333") << QByteArray("50") << QByteArray("0.4999");
        QTest::newRow("1,2345 + 10%: ties to even") << QByteArray("1.2345") << QByteArray("10") << QByteArray("1.3579");
        QTest::newRow("cost 0") << QByteArray("0") << QByteArray("30") << QByteArray("0");
    }
    void precoPelaMargem()
    {
        QFETCH(QByteArray, custo);
        QFETCH(QByteArray, margem);
        QFETCH(QByteArray, preco);
        QCOMPARE(produto::precoPelaMargem(dinheiro(custo), dinheiro(margem)), dinheiro(preco));
    }

    void margemPeloPreco_data()
    {
        QTest::addColumn<QByteArray>("custo");
        QTest::addColumn<QByteArray>("preco");
        QTest::addColumn<QByteArray>("margem"); // empty: none
        QTest::newRow("10 -> 15") << QByteArray("10") << QByteArray("15") << QByteArray("50");
        QTest::newRow("10 -> 13") << QByteArray("10") << QByteArray("13") << QByteArray("30");
        QTest::newRow("3 -> 10: four decimals") << QByteArray("3") << QByteArray("10") << QByteArray("233.3333");
        QTest::newRow("below cost") << QByteArray("10") << QByteArray("8") << QByteArray("-20");
        QTest::newRow("price 0") << QByteArray("10") << QByteArray("0") << QByteArray("-100");
        QTest::newRow("cost 0") << QByteArray("0") << QByteArray("15") << QByteArray();
    }
    void margemPeloPreco()
    {
        QFETCH(QByteArray, custo);
        QFETCH(QByteArray, preco);
        QFETCH(QByteArray, margem);
        const std::optional<Money> m = produto::margemPeloPreco(dinheiro(custo), dinheiro(preco));
        QCOMPARE(m.has_value(), !margem.isEmpty());
        if (m)
            QCOMPARE(*m, dinheiro(margem));
    }

    void descricaoResumida()
    {
        const QString longa = QStringLiteral("PARAFUSO SEXTAVADO ZINCADO 3/8 X 2 POLEGADAS");
        QCOMPARE(produto::descricaoResumida(longa), longa.left(30));
        QCOMPARE(produto::descricaoResumida(QStringLiteral("PREGO")), QStringLiteral("PREGO"));
    }

    void estoquesGravados_data()
    {
        QTest::addColumn<bool>("incluir");
        QTest::addColumn<bool>("contabilEditavel");
        QTest::addColumn<bool>("fisicoVisivel");
        QTest::addColumn<bool>("zerar");
        QTest::addColumn<bool>("contabil");
        QTest::addColumn<bool>("fisico");
        QTest::newRow("new, nothing editable") << true << false << false << true << false << false;
        QTest::newRow("new, setting") << true << true << false << true << true << false;
        QTest::newRow("stored, nothing editable") << false << false << false << false << false << false;
        QTest::newRow("stored, setting") << false << true << false << false << true << false;
        QTest::newRow("stored, Ctrl+E") << false << false << true << false << false << true;
        QTest::newRow("stored, both") << false << true << true << false << true << true;
    }
    void estoquesGravados()
    {
        QFETCH(bool, incluir);
        QFETCH(bool, contabilEditavel);
        QFETCH(bool, fisicoVisivel);
        const produto::EstoquesGravados e = produto::estoquesGravados(incluir, contabilEditavel, fisicoVisivel);
        QTEST(e.zerar, "zerar");
        QTEST(e.contabil, "contabil");
        QTEST(e.fisico, "fisico");
    }

    void foto()
    {
        QImage imagem(64, 48, QImage::Format_RGB32);
        imagem.fill(QColor(30, 120, 200));
        const QByteArray jpeg = produto::codificarFoto(imagem);
        QVERIFY(jpeg.startsWith("\xFF\xD8")); // a JPEG stream
        QCOMPARE(produto::lerFoto(jpeg).size(), QSize(64, 48));
        QVERIFY(produto::codificarFoto(QImage()).isEmpty());
        QVERIFY(produto::lerFoto(QByteArray()).isNull());
        QVERIFY(produto::lerFoto(QByteArray("isto não é uma foto")).isNull());
    }
};

QTEST_MAIN(TestProdutoRules)
#include "tst_produto_rules.moc"
