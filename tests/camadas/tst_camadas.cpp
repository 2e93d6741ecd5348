// The floors of src/, bottom to top: platform, util, data, kit, app, the
// subsystems, program. A file includes its own floor and the floors below;
// a subsystem never includes another one, and of the main window only its
// registration interface.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// These folders share floor 5. A new folder under src/ has to be added here or in andar(), or each
// of its files is reported as being in no floor.
const QStringList kSubsistemas = {QStringLiteral("master"), QStringLiteral("sales"), QStringLiteral("finance"),
                                  QStringLiteral("reports"), QStringLiteral("exchange")};

// What a subsystem may use of the main window: registering its commands and
// reading the rights the main window applied.
const QStringList kInterfaceJanela = {QStringLiteral("app/MenuCommands.h"), QStringLiteral("app/untPrincipal.h"),
                                      QStringLiteral("app/AccessRights.h")};

// The floor of a path under src/, -1 for a folder outside the floors.
int andar(const QString &caminho)
{
    // Only the first part of the path counts: "sales/os/S.h" gives "sales". A file lying directly
    // in src/ gives its own name, which is no floor.
    const QString pasta = caminho.section(QLatin1Char('/'), 0, 0);
    // The position in the list is the floor number, from platform = 0 to app = 4, so the order
    // matters. violacoes() compares with the plain numbers 4 and 5 and depends on it too.
    static const QStringList abaixo = {QStringLiteral("platform"), QStringLiteral("util"), QStringLiteral("data"),
                                       QStringLiteral("kit"), QStringLiteral("app")};
    const int i = abaixo.indexOf(pasta);
    if (i >= 0)
        return i;
    if (kSubsistemas.contains(pasta))
        return 5;
    if (pasta == QLatin1String("program"))
        return 6;
    return -1;
}

// "file:line: what is wrong" for every include of `raiz` (a src/ folder) that
// crosses the floors.
QStringList violacoes(const QString &raiz)
{
    // Only quoted includes match; system and Qt headers in angle brackets are ignored, and so is
    // an include behind "//", because the # must be the first character after blanks.
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s+"([^"]+)")re"));
    QStringList erros;
    QDirIterator it(raiz, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString arquivo = QDir(raiz).relativeFilePath(it.next());
        const QString origem = arquivo.section(QLatin1Char('/'), 0, 0);
        const int andarOrigem = andar(arquivo);
        // Such a file is reported once and its includes are not read, since there is no floor to
        // compare them with.
        if (andarOrigem < 0) {
            erros << arquivo + QStringLiteral(": in no floor");
            continue;
        }
        QFile f(it.filePath());
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            erros << arquivo + QStringLiteral(": unreadable");
            continue;
        }
        int linha = 0;
        while (!f.atEnd()) {
            ++linha;
            const auto m = include.match(QString::fromUtf8(f.readLine()));
            if (!m.hasMatch())
                continue;
            // The path is looked up from raiz, the way the sources write it, so "util/U.h" is
            // found while a bare name beside the file is not.
            const QString alvo = m.captured(1);
            // Includes next to the file (generated ones among them) stay in its folder.
            if (!QFileInfo::exists(QDir(raiz).filePath(alvo)))
                continue;
            const QString destino = alvo.section(QLatin1Char('/'), 0, 0);
            const int andarDestino = andar(alvo);
            const QString onde = arquivo + QLatin1Char(':') + QString::number(linha) + QStringLiteral(": ");
            // An include gives at most one message, the first that fits. From data (2) to kit (3)
            // is a floor above; sales to reports is 5 to 5 in different folders; finance to
            // "app/untAcesso.h" is 5 to 4 and not in the permitted list.
            if (andarDestino > andarOrigem)
                erros << onde + QStringLiteral("includes \"%1\" from a floor above").arg(alvo);
            else if (andarOrigem == 5 && andarDestino == 5 && destino != origem)
                erros << onde + QStringLiteral("includes \"%1\" of another subsystem").arg(alvo);
            else if (andarOrigem == 5 && andarDestino == 4 && !kInterfaceJanela.contains(alvo))
                erros << onde + QStringLiteral("includes \"%1\", not the main window's registration interface").arg(alvo);
        }
    }
    // QDirIterator promises no order, so sorting keeps the report the same from run to run.
    erros.sort();
    return erros;
}

void escrever(const QString &raiz, const QString &arquivo, const QByteArray &texto)
{
    const QString caminho = QDir(raiz).filePath(arquivo);
    QDir().mkpath(QFileInfo(caminho).path());
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(texto);
}

} // namespace

// The first test checks the real tree, the second plants small trees with known includes. The
// second is what gives the first its worth: a checker that found nothing would pass on src/ as
// well.
class tst_camadas : public QObject {
    Q_OBJECT
private slots:
    void srcKeepsToTheFloors()
    {
        const QStringList erros = violacoes(QStringLiteral(QEL_SOURCE_DIR "/src"));
        // Each violation is logged by itself because the failure message below gives only their
        // number.
        for (const QString &e : erros)
            qWarning().noquote() << e;
        QVERIFY2(erros.isEmpty(), qPrintable(QStringLiteral("%1 includes cross the floors").arg(erros.size())));
    }

    void plantedIncludes_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("inclui");
        QTest::addColumn<QString>("esperado"); // empty: allowed

        QTest::newRow("platform on util") << "platform/widgets/A.cpp" << "util/U.h"
                                          << "platform/widgets/A.cpp:3: includes \"util/U.h\" from a floor above";
        QTest::newRow("data on kit") << "data/D.cpp" << "kit/cadastro/K.h"
                                     << "data/D.cpp:3: includes \"kit/cadastro/K.h\" from a floor above";
        // The same header is allowed to sales further down: the registration interface is an
        // exception for the subsystems only, and kit lies below app.
        QTest::newRow("kit on app") << "kit/documento/K.h" << "app/untPrincipal.h"
                                    << "kit/documento/K.h:3: includes \"app/untPrincipal.h\" from a floor above";
        QTest::newRow("sales on reports") << "sales/os/S.cpp" << "reports/R.h"
                                          << "sales/os/S.cpp:3: includes \"reports/R.h\" of another subsystem";
        QTest::newRow("finance on the login") << "finance/F.cpp" << "app/untAcesso.h"
                                              << "finance/F.cpp:3: includes \"app/untAcesso.h\", not the main "
                                                 "window's registration interface";
        QTest::newRow("app on a subsystem") << "app/A.cpp" << "master/M.h"
                                            << "app/A.cpp:3: includes \"master/M.h\" from a floor above";
        QTest::newRow("sales registering") << "sales/Vendas.cpp" << "app/untPrincipal.h" << "";
        QTest::newRow("master on the kit") << "master/M.cpp" << "kit/cadastro/K.h" << "";
        QTest::newRow("program on all") << "program/P.cpp" << "sales/os/S.h" << "";
        QTest::newRow("own folder") << "reports/R.cpp" << "reports/R.h" << "";
    }

    void plantedIncludes()
    {
        QFETCH(QString, arquivo);
        QFETCH(QString, inclui);
        QFETCH(QString, esperado);
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        // The included file must exist under the root, or violacoes() would skip the include and
        // the forbidden rows would find no error. It is scanned too, but includes nothing.
        escrever(pasta.path(), inclui, "#pragma once\n");
        escrever(pasta.path(), arquivo, "// planted\n#include <QString>\n#include \"" + inclui.toUtf8() + "\"\n");
        QStringList erros = violacoes(pasta.path());
        QCOMPARE(erros, esperado.isEmpty() ? QStringList() : QStringList{esperado});
    }
};

// Only files and text are handled, so the test runs without a GUI application or a display.
QTEST_GUILESS_MAIN(tst_camadas)
#include "tst_camadas.moc"
