/*
 * Shows one picture in a window, scaled to the whole space above the close button without keeping
 * its proportions. CarregarArquivo and CarregarDados fill the same label, so each load replaces
 * the picture before it.
 */
#include "kit/dialogs/untVisualizadorImagem.h"

#include "platform/widgets/GlyphButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

TfrmVisualizadorImagem::TfrmVisualizadorImagem(QWidget *parent)
    : qel::QelForm(parent)
{
    setWindowTitle(QStringLiteral("Visualizador de Imagens"));
    setEscapeAction(EscapeAction::Close);
    // An explicit start size is needed because the layout ignores the picture's own size.
    resize(811, 541);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    imgFoto = new QLabel(this);
    imgFoto->setScaledContents(true);
    // The picture follows the window, never the other way round.
    imgFoto->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(imgFoto, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnFechar = new qel::GlyphButton(QStringLiteral("&Fechar"), QStringLiteral("window-close"), this);
    buttons->addWidget(btnFechar);
    buttons->addSpacing(6);
    layout->addLayout(buttons);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
}

bool TfrmVisualizadorImagem::CarregarArquivo(const QString &caminho)
{
    QPixmap foto;
    const bool ok = foto.load(caminho);
    // Set even when loading failed: the null pixmap clears the earlier picture, which would
    // otherwise stay on view.
    imgFoto->setPixmap(foto);
    return ok;
}

bool TfrmVisualizadorImagem::CarregarDados(const QByteArray &dados)
{
    QPixmap foto;
    // No format is given, so Qt detects it from the bytes.
    const bool ok = foto.loadFromData(dados);
    imgFoto->setPixmap(foto);
    return ok;
}
