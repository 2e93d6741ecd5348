/*
 * Shows program, support and machine details in an about box, and offers the functions that fetch
 * and format them. The constructor builds the upper part with its animated logo; PreencherDetalhes
 * fills the four labels, once at construction and again on each fresh showing. It joins values
 * from the meminfo file, the file system, the version macro and the executable's file time. Memory
 * or disk figures that cannot be read become 0 instead of raising an error.
 */
#include "kit/dialogs/untSobreSistema.h"

#include "platform/format/DisplayFormat.h"
#include "platform/widgets/GlyphButton.h"
#include "util/untBiblioteca.h"

#include <QConicalGradient>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QShowEvent>
#include <QStorageInfo>
#include <QTimer>
#include <QVBoxLayout>

#ifndef QEL_VERSAO_PROGRAMA
// Used when the build defines no version; FormatarVersao turns it into 00.00.00.00.
#define QEL_VERSAO_PROGRAMA "0.0.0.0"
#endif

namespace {

// The mark of the maker with a ring turning around it.
class LogoAnimado : public QWidget {
public:
    explicit LogoAnimado(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(96, 96);
        m_timer.setInterval(40);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // 6 degrees every 40 ms makes 60 steps for a full turn, about 2.4 seconds. The modulo
            // keeps the angle between 0 and 354.
            m_angle = (m_angle + 6) % 360;
            update();
        });
    }

protected:
    // The timer runs only while the logo is shown, so a hidden box causes no repaints.
    void showEvent(QShowEvent *) override { m_timer.start(); }
    void hideEvent(QHideEvent *) override { m_timer.stop(); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The 8-pixel pen reaches 4 pixels to each side of the ellipse line, so an inset of 6
        // keeps the ring 2 pixels inside the widget and unclipped.
        const QRectF ring = QRectF(rect()).adjusted(6, 6, -6, -6);
        QConicalGradient gradient(ring.center(), m_angle);
        gradient.setColorAt(0.0, QColor(0, 90, 170));
        gradient.setColorAt(0.5, QColor(120, 190, 250));
        gradient.setColorAt(1.0, QColor(0, 90, 170));
        p.setPen(QPen(QBrush(gradient), 8));
        p.drawEllipse(ring);
        QFont font = p.font();
        font.setBold(true);
        font.setPixelSize(26);
        p.setFont(font);
        p.setPen(QColor(0, 70, 140));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Qel"));
    }

private:
    QTimer m_timer;
    int m_angle = 0;
};

QString dataCompilacao()
{
    // The date shown is the day the executable file was last modified, not one stored in the
    // program.
    const QFileInfo programa(QCoreApplication::applicationFilePath());
    return qel::fmt::formatDate(programa.lastModified().date());
}

} // namespace

QString TelefoneSuporte()
{
    const QString telefone = LerIni(ArquivoConfig(), QStringLiteral("SUPORTE"), QStringLiteral("telefone"));
    return telefone.isEmpty() ? QStringLiteral("(00) 0000-0000") : telefone;
}

QString FormatarVersao(const QString &versao)
{
    QStringList partes = versao.split(QLatin1Char('.'));
    QStringList numeros;
    for (int i = 0; i < 4; ++i) {
        const int n = i < partes.size() ? partes.at(i).trimmed().toInt() : 0;
        numeros << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    }
    return numeros.join(QLatin1Char('.'));
}

QString VersaoSistema()
{
    return FormatarVersao(QStringLiteral(QEL_VERSAO_PROGRAMA));
}

QString FormatarMegabytes(double megabytes)
{
    return qel::fmt::formatFloat(QStringLiteral("#,0.####"), megabytes);
}

double MemoriaFisicaMb(const QString &meminfo)
{
    QFile file(meminfo);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0.0;
    // MultilineOption lets ^ match at the start of any line, so MemTotal need not come first.
    // Being static, the pattern is built once.
    static const QRegularExpression total(QStringLiteral("^MemTotal:\\s*(\\d+)\\s*kB"),
                                          QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = total.match(QString::fromLatin1(file.readAll()));
    // A file without that line gives 0; one with 16384000 kB gives 16000.
    if (!match.hasMatch())
        return 0.0;
    // kB of 1024 bytes, so bytes / 1024 / 1024 is kB / 1024.
    return match.captured(1).toDouble() / 1024.0;
}

double EspacoLivreMb(const QString &pasta)
{
    const QStorageInfo storage(pasta);
    if (!storage.isValid())
        return 0.0;
    // bytesAvailable counts what the current user may use, which can be less than all the free
    // space. 5368709120 bytes give 5120.
    return double(storage.bytesAvailable()) / 1024.0 / 1024.0;
}

TfrmSobreSistema::TfrmSobreSistema(QWidget *parent)
    : qel::QelForm(parent)
{
    setWindowTitle(QStringLiteral("Sobre o Sistema"));
    setEscapeAction(EscapeAction::Close);

    auto *layout = new QVBoxLayout(this);

    auto *upper = new QFrame(this);
    upper->setFrameShape(QFrame::StyledPanel);
    // Without this the frame would not paint its white palette colour.
    upper->setAutoFillBackground(true);
    QPalette white = upper->palette();
    white.setColor(QPalette::Window, Qt::white);
    upper->setPalette(white);
    auto *upperLayout = new QHBoxLayout(upper);
    upperLayout->addWidget(new LogoAnimado(upper), 0, Qt::AlignTop);
    auto *maker = new QLabel(upper);
    maker->setTextFormat(Qt::RichText);
    // The telephone comes from a settings file and lands in rich text, so it is escaped: a < in it
    // would otherwise be read as markup. It is read once, when the box is built.
    maker->setText(QStringLiteral("<p style='font-size:15pt'><b>QelVendasLight</b></p>"
                                  "<p>Sistema de Controle de Vendas, Ordens de Serviço, Estoque e Finanças.</p>"
                                  "<p>Desenvolvido por <b>QelSoftware</b>.</p>"
                                  "<p>Suporte técnico: %1</p>")
                       .arg(TelefoneSuporte().toHtmlEscaped()));
    maker->setWordWrap(true);
    maker->setMinimumWidth(340);
    upperLayout->addWidget(maker, 1);
    layout->addWidget(upper);

    auto *details = new QGroupBox(QStringLiteral("Detalhes sobre o Sistema"), this);
    auto *detailsLayout = new QVBoxLayout(details);
    lblMemoria = new QLabel(details);
    lblBytesLivres = new QLabel(details);
    lblVersao = new QLabel(details);
    lblDataCompilacao = new QLabel(details);
    for (QLabel *label : {lblMemoria, lblBytesLivres, lblVersao, lblDataCompilacao})
        detailsLayout->addWidget(label);
    layout->addWidget(details);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnFechar = new qel::GlyphButton(QStringLiteral("&Fechar"), QStringLiteral("window-close"), this);
    btnFechar->setDefault(true);
    buttons->addWidget(btnFechar);
    layout->addLayout(buttons);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);

    PreencherDetalhes();
}

void TfrmSobreSistema::PreencherDetalhes()
{
    lblMemoria->setText(QStringLiteral("Total de memória física : ") + FormatarMegabytes(MemoriaFisicaMb())
                        + QStringLiteral(" Mb"));
    // The shop folder's file system stands for drive C:, where the shop's
    // database and files live.
    lblBytesLivres->setText(QStringLiteral("Bytes livres: ") + FormatarMegabytes(EspacoLivreMb(PastaPrograma()))
                            + QStringLiteral(" Mb"));
    lblVersao->setText(QStringLiteral("Versão do Sistema : ") + VersaoSistema());
    lblDataCompilacao->setText(QStringLiteral("Data de Compilação : ") + dataCompilacao());
}

void TfrmSobreSistema::showEvent(QShowEvent *event)
{
    qel::QelForm::showEvent(event);
    // Only a show made by the program refreshes the figures, not one from the window system such
    // as restoring the box.
    if (!event->spontaneous())
        PreencherDetalhes();
}
