// The first connection attempt of start-up: handed over when it connects,
// given up from the splash or at its limit while a server never answers,
// and never ending the program when it fails or outlives its owner.

#include "app/PrimeiraConexao.h"
#include "app/untSplash.h"
#include "data/ConectarBanco.h"
#include "support/Captura.h"
#include "support/LojaTeste.h"
#include "support/ServidorMudo.h"
#include "support/ShopSql.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <atomic>
#include <memory>
#include <stdexcept>

using app::PrimeiraConexao;
using namespace std::chrono_literals;

class TestPrimeiraConexao : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;

    void escreverDataIni(const QString &banco)
    {
        fb::ConnectionParams params = m_loja->parametros();
        params.database = banco;
        QVERIFY(testkit::escreverDataIni(m_loja->pasta(), params));
    }

    // The attempt the program makes: DATA.INI of the shop folder as it is.
    PrimeiraConexao::Tentativa comoOPrograma() const
    {
        return [pasta = m_loja->pasta()](fb::Connection &conexao) { return data::ConectarSemPerguntar(conexao, pasta); };
    }

private slots:
    void initTestCase() { m_loja = std::make_unique<testkit::LojaTeste>(); }

    void connectsAndHandsTheConnectionOver()
    {
        escreverDataIni(m_loja->parametros().database);
        PrimeiraConexao primeira(comoOPrograma());
        QCOMPARE(primeira.aguardar(nullptr, 30s), PrimeiraConexao::Resultado::Conectado);
        QVERIFY(!primeira.emAndamento());
        fb::Connection conexao;
        primeira.entregar(conexao);
        QVERIFY(conexao.isAttached());
        QCOMPARE(shopsql::scalar(conexao, "SELECT COUNT(*) FROM RDB$DATABASE").toInt(), 1);
    }

    void failureEndsTheWait_data()
    {
        QTest::addColumn<bool>("lanca");
        QTest::newRow("no database there") << false;
        QTest::newRow("the attempt throws") << true;
    }
    void failureEndsTheWait()
    {
        QFETCH(bool, lanca);
        escreverDataIni(QStringLiteral("/nao/existe/BDDADOS.FDB"));
        PrimeiraConexao primeira(lanca ? PrimeiraConexao::Tentativa([](fb::Connection &) -> bool {
            throw std::runtime_error("falhou");
        })
                                       : comoOPrograma());
        QCOMPARE(primeira.aguardar(nullptr, 30s), PrimeiraConexao::Resultado::Falhou);
        fb::Connection conexao;
        primeira.entregar(conexao); // nothing to hand over
        QVERIFY(!conexao.isAttached());
    }

    // A server port that accepts and never answers: the splash offers
    // "Cancelar", and the wait ends at the click while the attempt still hangs.
    void cancelFromTheSplash()
    {
        testkit::ServidorMudo mudo;
        QVERIFY(mudo.porta() > 0);
        escreverDataIni(mudo.banco());
        TfrmSplash splash;
        splash.show();
        QVERIFY(splash.btnCancelar->isHidden());
        PrimeiraConexao primeira(comoOPrograma());
        bool ofereceu = false;
        QTimer clique;
        clique.setInterval(20);
        connect(&clique, &QTimer::timeout, [&] {
            if (splash.btnCancelar->isVisible() && mudo.conexoes() == 1 && !ofereceu) {
                ofereceu = true;
                testkit::capturar(splash, "TfrmSplash-conectando", {splash.lblConexao, splash.btnCancelar});
                QTest::mouseClick(splash.btnCancelar, Qt::LeftButton);
            }
        });
        clique.start();
        QCOMPARE(primeira.aguardar(&splash, 60s), PrimeiraConexao::Resultado::Cancelado);
        QVERIFY(ofereceu);
        QVERIFY(primeira.emAndamento());
        QVERIFY(splash.btnCancelar->isHidden());
        mudo.soltar();
        QTRY_VERIFY_WITH_TIMEOUT(!primeira.emAndamento(), 30000);
    }

    void escOnTheSplashCancelsToo()
    {
        testkit::ServidorMudo mudo;
        escreverDataIni(mudo.banco());
        TfrmSplash splash;
        splash.show();
        PrimeiraConexao primeira(comoOPrograma());
        QTimer tecla;
        tecla.setInterval(20);
        connect(&tecla, &QTimer::timeout, [&] {
            if (splash.btnCancelar->isVisible())
                QTest::keyClick(&splash, Qt::Key_Escape);
        });
        tecla.start();
        QCOMPARE(primeira.aguardar(&splash, 60s), PrimeiraConexao::Resultado::Cancelado);
        mudo.soltar();
        QTRY_VERIFY_WITH_TIMEOUT(!primeira.emAndamento(), 30000);
    }

    void endsByItselfAtTheLimit()
    {
        testkit::ServidorMudo mudo;
        escreverDataIni(mudo.banco());
        PrimeiraConexao primeira(comoOPrograma());
        QCOMPARE(primeira.aguardar(nullptr, 300ms), PrimeiraConexao::Resultado::Falhou);
        QVERIFY(primeira.emAndamento());
        mudo.soltar();
        QTRY_VERIFY_WITH_TIMEOUT(!primeira.emAndamento(), 30000);
    }

    // Leaving the owner while the attempt hangs neither blocks nor ends the
    // program; the attempt ends on its own once the server lets go.
    void outlivesItsOwner()
    {
        testkit::ServidorMudo mudo;
        escreverDataIni(mudo.banco());
        auto terminou = std::make_shared<std::atomic<bool>>(false);
        {
            PrimeiraConexao primeira([pasta = m_loja->pasta(), terminou](fb::Connection &conexao) {
                const bool ok = data::ConectarSemPerguntar(conexao, pasta);
                *terminou = true;
                return ok;
            });
            QTRY_COMPARE(mudo.conexoes(), 1);
        }
        QVERIFY(!*terminou);
        mudo.soltar();
        QTRY_VERIFY_WITH_TIMEOUT(terminou->load(), 30000);
        QTest::qWait(100); // the thread's last step: freeing its own state
    }
};

QTEST_MAIN(TestPrimeiraConexao)
#include "tst_primeiraconexao.moc"
