#pragma once
// Shows a product's picture stretched over the window.

#include "platform/widgets/QelForm.h"

#include <QByteArray>

class QLabel;
class QPushButton;

class TfrmVisualizadorImagem : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmVisualizadorImagem(QWidget *parent = nullptr);

    // False (and an empty picture) when the file or the bytes hold no
    // picture Qt can read.
    bool CarregarArquivo(const QString &caminho);
    bool CarregarDados(const QByteArray &dados);

    QLabel *imgFoto;
    QPushButton *btnFechar;
};
