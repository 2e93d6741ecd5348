#include "support/Captura.h"

#include "support/TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QProcess>
#include <QTest>
#include <QWidget>

namespace testkit {

QString arquivoTemporario(const QString &nome)
{
    return QDir(testenv::processTempDir()).filePath(nome);
}

bool temDesenho(const QImage &imagem, const QRect &area)
{
    const QRect r = area.isNull() ? imagem.rect() : area.intersected(imagem.rect());
    if (r.isEmpty())
        return false;
    const QRgb primeira = imagem.pixel(r.topLeft());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (imagem.pixel(x, y) != primeira)
                return true;
    return false;
}

QImage capturar(QWidget &janela, const QString &nome, std::initializer_list<QWidget *> visiveis)
{
    const QPixmap pixmap = janela.grab();
    const QImage imagem = pixmap.toImage();
    const QString arquivo = arquivoTemporario(nome + QStringLiteral(".png"));
    if (!QTest::qVerify(!imagem.isNull() && imagem.save(arquivo), "capturar", qPrintable(arquivo), __FILE__, __LINE__))
        return {};
    if (!QTest::qVerify(temDesenho(imagem), "temDesenho", qPrintable(nome + QStringLiteral(": imagem vazia")), __FILE__,
                        __LINE__))
        return {};
    const qreal escala = pixmap.devicePixelRatio();
    for (QWidget *controle : visiveis) {
        const QString nomeControle = nome + QLatin1Char('/') + controle->objectName();
        if (!QTest::qVerify(controle->isVisible(), "isVisible", qPrintable(nomeControle + QStringLiteral(" oculto")),
                            __FILE__, __LINE__))
            return {};
        const QRect area(controle->mapTo(&janela, QPoint(0, 0)), controle->size());
        if (!QTest::qVerify(janela.rect().contains(area), "contains",
                            qPrintable(nomeControle + QStringLiteral(" fora da janela")), __FILE__, __LINE__))
            return {};
        const QRect pixels(QPoint(qRound(area.left() * escala), qRound(area.top() * escala)),
                           QSize(qRound(area.width() * escala), qRound(area.height() * escala)));
        if (!QTest::qVerify(temDesenho(imagem, pixels), "temDesenho",
                            qPrintable(nomeControle + QStringLiteral(" sem desenho")), __FILE__, __LINE__))
            return {};
    }
    return imagem;
}

QString textoPdf(const QString &pdf)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    pdftotext.waitForFinished(30000);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

QImage paginaPdf(const QString &pdf, int pagina)
{
    const QString base = arquivoTemporario(QFileInfo(pdf).completeBaseName() + QStringLiteral("-p%1").arg(pagina));
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                                QStringLiteral("-singlefile"), QStringLiteral("-f"),
                                                QString::number(pagina), QStringLiteral("-l"), QString::number(pagina),
                                                pdf, base});
    const bool rodou = pdftoppm.waitForFinished(30000) && pdftoppm.exitStatus() == QProcess::NormalExit
                       && pdftoppm.exitCode() == 0;
    if (!QTest::qVerify(rodou, "pdftoppm", qPrintable(pdf + QLatin1Char(' ') + QString::fromLocal8Bit(pdftoppm.readAllStandardError())),
                        __FILE__, __LINE__))
        return {};
    const QImage imagem(base + QStringLiteral(".png"));
    if (!QTest::qVerify(temDesenho(imagem), "temDesenho", qPrintable(pdf + QStringLiteral(": página em branco")),
                        __FILE__, __LINE__))
        return {};
    return imagem;
}

} // namespace testkit
