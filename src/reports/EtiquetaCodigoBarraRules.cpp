#include "reports/EtiquetaCodigoBarraRules.h"

#include "platform/format/DisplayFormat.h"
#include "platform/labels/LabelPrinter.h"
#include "util/untBiblioteca.h"

#include <cmath>

namespace etiquetas {

namespace {

struct Posicoes {
    qel::labels::Language linguagem = qel::labels::Language::Epl2;
    QString tipo;
    int esquerdaDescricao = 0, esquerdaCodigo = 0, esquerdaCodBarra = 0, esquerdaRazao = 0, esquerdaPreco = 0;
    int avanco = 0;
    int alturaCodigo = 0, alturaBarra = 0, alturaPreco = 0, fonteCodigo = 0, fontePreco = 0;
    int largura1 = 0, largura2 = 0;
};

} // namespace

int etiquetasDoEstoque(double estoqueContabil)
{
    const double arredondado = std::round(estoqueContabil);
    return arredondado > 0 ? int(arredondado) : 0;
}

QStringList codigosSemBarras(const QStringList &codigos)
{
    QStringList sem;
    for (const QString &codigo : codigos) {
        const QString c = codigo.trimmed();
        bool digitos = !c.isEmpty();
        for (const QChar ch : c)
            digitos = digitos && ch >= u'0' && ch <= u'9';
        if (!digitos && !sem.contains(c))
            sem << c;
    }
    return sem;
}

namespace {

QString valor(double v)
{
    return qel::fmt::formatFloat(QStringLiteral("#,0.00"), v);
}

QString texto(const QString &t)
{
    return RemoverAcentos(t);
}

bool soDigitos(const QString &t)
{
    return codigosSemBarras({t}).isEmpty();
}

// The elements of one label in the layout of its language, then its print.
void desenhar(qel::labels::LabelPrinter &impressora, const Posicoes &p, const ItemEtiqueta &item, const QString &empresa)
{
    using qel::labels::Language;
    if (p.linguagem == Language::ZplII || p.linguagem == Language::Epl2) {
        // Kept as the shop knows it: two lines of 15 characters of the
        // description, and the product code as a Code 128 without digits.
        impressora.text(1, 1, 1, 5, p.esquerdaRazao, texto(empresa.left(14)));
        impressora.text(1, 1, 1, 5, p.esquerdaDescricao, texto(item.descricao.mid(0, 15)));
        impressora.text(1, 1, 1, 25, p.esquerdaDescricao, texto(item.descricao.mid(15, 15)));
        impressora.text(1, 1, 1, 45, p.esquerdaCodigo, texto(item.idProduto.left(15)));
        impressora.barcode(QStringLiteral("1"), 2, 1, 65, p.esquerdaCodBarra, texto(AllTrim(item.idProduto.left(13))),
                           40, false);
        impressora.text(1, 1, 2, 65, p.esquerdaPreco, QStringLiteral("R$"));
        impressora.text(1, 1, 2, 65, p.esquerdaPreco + 65, valor(item.preco));
    } else {
        impressora.text(p.fonteCodigo, 1, 1, p.alturaCodigo, p.esquerdaCodigo, texto(item.idProduto.left(15)));
        const QString barras = AllTrim(item.codigoExterno.left(13));
        // A row without a bar-code number (made from a period) gets no bars.
        const bool interleaved = p.tipo.trimmed() == u"2";
        if (!barras.isEmpty() && (!interleaved || soDigitos(barras)))
            impressora.barcode(p.tipo.trimmed(), p.largura1, p.largura2, p.alturaBarra, p.esquerdaCodBarra,
                               texto(barras), 40, true);
        if (item.peso > 0)
            impressora.text(p.fontePreco, 1, 2, p.alturaPreco, p.esquerdaPreco,
                            valor(item.peso) + QStringLiteral(" - R$") + valor(item.preco));
        else
            impressora.text(p.fontePreco, 1, 2, p.alturaPreco, p.esquerdaPreco + 65,
                            QStringLiteral("R$") + valor(item.preco));
    }
    impressora.print(item.quantidade, p.avanco);
}

} // namespace

Envio gerarEtiquetas(const AjustesImpressora &a, const QList<ItemEtiqueta> &itens, const QString &empresa)
{
    Envio envio;
    if (a.modelo < 1 || a.modelo > 4 || a.dpi < 0 || a.dpi > 2) {
        envio.erro = QStringLiteral("Selecione o modelo e o DPI da impressora! Tecle <ENTER>.");
        return envio;
    }
    Posicoes p;
    static const qel::labels::Language linguagens[] = {qel::labels::Language::Ppla, qel::labels::Language::Pplb,
                                                       qel::labels::Language::ZplII, qel::labels::Language::Epl2};
    p.linguagem = linguagens[a.modelo - 1];
    p.tipo = a.tipoCodigoBarra;
    // Every number is read before the first label, so a bad one sends nothing.
    const QList<QPair<const QString *, int *>> numeros = {
        {&a.esquerdaDescricao, &p.esquerdaDescricao}, {&a.esquerdaCodigo, &p.esquerdaCodigo},
        {&a.esquerdaCodBarra, &p.esquerdaCodBarra},   {&a.esquerdaRazao, &p.esquerdaRazao},
        {&a.esquerdaPreco, &p.esquerdaPreco},         {&a.alturaCodigo, &p.alturaCodigo},
        {&a.alturaBarra, &p.alturaBarra},             {&a.alturaPreco, &p.alturaPreco},
        {&a.fonteCodigo, &p.fonteCodigo},             {&a.fontePreco, &p.fontePreco},
        {&a.largura1, &p.largura1},                   {&a.largura2, &p.largura2}};
    for (const auto &[textoNumero, destino] : numeros) {
        bool ok = false;
        *destino = AllTrim(*textoNumero).toInt(&ok);
        if (!ok) {
            envio.erro = QStringLiteral("'%1' não é um número inteiro válido.").arg(*textoNumero);
            return envio;
        }
    }
    bool avancoOk = false;
    p.avanco = AllTrim(a.avanco).toInt(&avancoOk);
    if (!avancoOk)
        p.avanco = 0; // an advance that is not a number is sent as 0
    const bool tag = p.linguagem == qel::labels::Language::Ppla || p.linguagem == qel::labels::Language::Pplb;
    if (tag && !qel::labels::LabelPrinter::knownBarcodeType(p.tipo)) {
        envio.erro = QStringLiteral("Tipo de código de barras '%1' desconhecido.").arg(AllTrim(p.tipo));
        return envio;
    }
    try {
        qel::labels::LabelPrinter impressora(p.linguagem, qel::labels::Resolution(a.dpi), a.memoria);
        QStringList semBarras;
        for (const ItemEtiqueta &item : itens) {
            if (item.quantidade < 1)
                continue; // as on the page printer: no label
            if (tag && p.tipo.trimmed() == u"2")
                semBarras << codigosSemBarras({AllTrim(item.codigoExterno.left(13))});
            desenhar(impressora, p, item, empresa);
        }
        semBarras.removeAll(QString());
        semBarras.removeDuplicates();
        if (!semBarras.isEmpty())
            envio.avisos << QStringLiteral("Os códigos %1 não podem ser impressos em Interleaved 2 of 5: as "
                                           "etiquetas saíram sem as barras.")
                                .arg(semBarras.join(QStringLiteral(", ")));
        envio.bytes = impressora.bytes();
    } catch (const qel::labels::LabelError &e) {
        envio.erro = e.message;
        envio.avisos.clear();
    }
    return envio;
}

} // namespace etiquetas
