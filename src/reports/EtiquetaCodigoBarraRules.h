#pragma once
// The bar-code labels: the list's rows made into page labels and into the
// label printer's two layouts (product label for ZPL II and EPL2, jewellery
// tag for PPLA and PPLB), and the check of the settings tab before anything
// is sent.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace etiquetas {

// One row of the label list.
struct ItemEtiqueta {
    QString idProduto;
    QString descricao;
    double preco = 0;
    int quantidade = 0;
    QString codigoExterno; // empty for rows made from a period
    double peso = 0;
};

// The book stock a product of the period gets as labels: rounded to the
// nearest whole number; nothing (0) at or below zero.
int etiquetasDoEstoque(double estoqueContabil);

// Settings tab of the label printer, as the controls hold them.
struct AjustesImpressora {
    int modelo = -1; // item index: 0 none, 1 PPLA, 2 PPLB, 3 ZPL II, 4 EPL2; -1 none selected
    int dpi = -1;    // 0 203, 1 300, 2 600; -1 none selected
    bool memoria = true;
    QString tipoCodigoBarra, porta;
    QString esquerdaDescricao, esquerdaCodigo, esquerdaCodBarra, esquerdaRazao, esquerdaPreco, avanco;
    QString alturaCodigo, alturaBarra, alturaPreco, fonteCodigo, fontePreco, largura1, largura2;
};

// What a run produced: the bytes for the port, or the message that stopped it
// before any byte was sent, and the notes to show after it (codes without bars).
struct Envio {
    QByteArray bytes;
    QString erro;
    QStringList avisos;
};

// The run of the list in the settings' language, in list order; a row with
// quantity below 1 sends nothing. Every number is checked first.
Envio gerarEtiquetas(const AjustesImpressora &ajustes, const QList<ItemEtiqueta> &itens, const QString &empresa);

// Codes Interleaved 2 of 5 cannot encode (anything but digits), each once.
QStringList codigosSemBarras(const QStringList &codigos);

} // namespace etiquetas
