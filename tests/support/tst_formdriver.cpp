// The form driver with several drivers alive at once, as a test with one
// driver per step has them: each modal form is answered by one driver only.

#include "support/FormDriver.h"

#include <QApplication>
#include <QDialog>
#include <QtTest>

class DialogoA : public QDialog {
    Q_OBJECT
};
class DialogoB : public QDialog {
    Q_OBJECT
};

namespace {

// Shows `dialogo` modally and gives how many times it was closed.
int abrir(QDialog &dialogo)
{
    int fechamentos = 0;
    const QMetaObject::Connection contar = QObject::connect(&dialogo, &QDialog::finished, [&] { ++fechamentos; });
    dialogo.exec();
    // Answers a second driver may still have queued arrive by now.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QObject::disconnect(contar);
    return fechamentos;
}

} // namespace

class TestFormDriver : public QObject {
    Q_OBJECT

private slots:
    // A driver whose expectations are all met stays alive beside a newer one
    // that expects the next form: the newer one answers it, every time.
    void umDriverCumpridoNaoRespondePeloOutro()
    {
        testkit::FormDriver primeiro;
        int respostasPrimeiro = 0;
        primeiro.quando<DialogoA>([&](DialogoA &d) {
            ++respostasPrimeiro;
            d.accept();
        });
        DialogoA inicial;
        QCOMPARE(abrir(inicial), 1);
        QVERIFY(primeiro.cumprido());

        for (int vez = 0; vez < 40; ++vez) {
            testkit::FormDriver outro;
            bool respondido = false;
            outro.quando<DialogoA>([&](DialogoA &d) {
                respondido = true;
                d.accept();
            });
            DialogoA dialogo;
            QCOMPARE(abrir(dialogo), 1);
            QVERIFY2(respondido, qPrintable(QString::number(vez)));
            QCOMPARE(dialogo.result(), int(QDialog::Accepted));
            QVERIFY(outro.cumprido());
            QCOMPARE(outro.inesperados(), QStringList());
        }
        QCOMPARE(respostasPrimeiro, 1);
        QCOMPARE(primeiro.inesperados(), QStringList());
    }

    // Two drivers each expecting a form of its own type, opened in turns.
    void cadaFormaPeloDriverQueAEspera()
    {
        for (int vez = 0; vez < 20; ++vez) {
            testkit::FormDriver a;
            testkit::FormDriver b;
            QStringList ordem;
            b.quando<DialogoB>([&](DialogoB &d) {
                ordem << "b";
                d.accept();
            });
            a.quando<DialogoA>([&](DialogoA &d) {
                ordem << "a";
                d.accept();
            });
            DialogoB segundo;
            QCOMPARE(abrir(segundo), 1);
            DialogoA primeiro;
            QCOMPARE(abrir(primeiro), 1);
            QCOMPARE(ordem, (QStringList{"b", "a"}));
            QVERIFY(a.cumprido());
            QVERIFY(b.cumprido());
            QCOMPARE(a.inesperados() + b.inesperados(), QStringList());
        }
    }

    // Both expect the same type: the older driver goes first.
    void mesmoTipoNaOrdemDeCriacao()
    {
        testkit::FormDriver a;
        testkit::FormDriver b;
        QStringList ordem;
        a.quando<DialogoA>([&](DialogoA &d) {
            ordem << "a";
            d.accept();
        });
        b.quando<DialogoA>([&](DialogoA &d) {
            ordem << "b";
            d.accept();
        });
        for (int vez = 0; vez < 2; ++vez) {
            DialogoA dialogo;
            QCOMPARE(abrir(dialogo), 1);
        }
        QCOMPARE(ordem, (QStringList{"a", "b"}));
    }

    // A form nobody expects is closed once and recorded once: by the driver
    // still waiting for something else, else by the newest one.
    void formaInesperadaFechadaUmaVez()
    {
        for (int vez = 0; vez < 20; ++vez) {
            testkit::FormDriver a;
            testkit::FormDriver b;
            DialogoB nenhum;
            QCOMPARE(abrir(nenhum), 1);
            QCOMPARE(nenhum.result(), int(QDialog::Rejected));
            QCOMPARE(a.inesperados(), QStringList());
            QCOMPARE(b.inesperados(), QStringList{"DialogoB"});

            a.quando<DialogoA>([](DialogoA &d) { d.accept(); });
            DialogoB fora;
            QCOMPARE(abrir(fora), 1);
            QCOMPARE(a.inesperados(), QStringList{"DialogoB"});
            QCOMPARE(b.inesperados().size(), 1);
            QCOMPARE(a.pendentes(), QStringList{"DialogoA"});
        }
    }
};

QTEST_MAIN(TestFormDriver)
#include "tst_formdriver.moc"
