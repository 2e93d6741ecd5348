#include "master/ProdutoRules.h"

#include "data/untDados.h"
#include "platform/dataset/ClientDataSet.h"
#include "util/untBiblioteca.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <exception>

namespace cadastros::produto {

namespace {

bool somenteDigitos(const QString &texto)
{
    if (texto.isEmpty())
        return false;
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// n / d to the nearest whole number, ties to even (d > 0).
qint64 divisaoArredondada(__int128 n, __int128 d)
{
    const bool negativo = n < 0;
    if (negativo)
        n = -n;
    __int128 q = n / d;
    const __int128 r = n % d;
    if (2 * r > d || (2 * r == d && (q & 1) != 0))
        ++q;
    return static_cast<qint64>(negativo ? -q : q);
}

} // namespace

std::optional<QString> proximoCodigo(std::optional<qint64> maiorCodigo, const QString &tamanho)
{
    const QString codigo = maiorCodigo ? QString::number(*maiorCodigo + 1) : QStringLiteral("1");
    const QString largura = AllTrim(tamanho);
    if (largura.isEmpty())
        return codigo;
    bool ok = false;
    const int n = largura.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return ZerosEsquerda(codigo, n);
}

QString ProximoCodigo(TDados &dados)
{
    ds::ClientDataSet &apoio = *dados.ClienteApoio;
    try {
        apoio.close();
        // Codes of up to 18 digits only: a code with a letter (or too long
        // for a 64-bit number) would make the whole conversion fail.
        apoio.setSql(QStringLiteral("select max(cast(ID_PRODUTO as bigint)) as MAIOR from PRODUTO "
                                    "where ID_PRODUTO similar to '[0-9]{1,18}'"));
        apoio.open();
        std::optional<qint64> maior;
        if (!apoio.isEmpty() && !apoio.fieldByName(QStringLiteral("MAIOR")).isNull())
            maior = apoio.fieldByName(QStringLiteral("MAIOR")).asLargeInt();
        apoio.close();
        apoio.setSql(QStringLiteral("select TAMANHO_COD_PRODUTO from DADOSEMPRESA"));
        apoio.open();
        const QString tamanho =
            apoio.isEmpty() ? QString() : apoio.fieldByName(QStringLiteral("TAMANHO_COD_PRODUTO")).asString();
        apoio.close();
        return proximoCodigo(maior, tamanho).value_or(QString());
    } catch (const std::exception &) {
        // As the code has always been proposed: silently, the user types one.
        apoio.close();
        return {};
    }
}

bool codigoCadastrado(TDados &dados, const QString &codigo)
{
    ds::ClientDataSet &apoio = *dados.ClienteApoio;
    apoio.close();
    apoio.setSql(QStringLiteral("select ID_PRODUTO from PRODUTO where ID_PRODUTO = :CODIGO"));
    apoio.setParam(QStringLiteral("CODIGO"), codigo);
    apoio.open();
    const bool existe = !apoio.isEmpty();
    apoio.close();
    return existe;
}

CodigoBarras codigoBarras(const QString &prefixo, const QString &codigoProduto)
{
    CodigoBarras resultado;
    const QString inicio = AllTrim(prefixo);
    if (inicio.isEmpty())
        return resultado;
    const QString codigo = AllTrim(codigoProduto);
    const QString base = inicio + ZerosEsquerda(codigo, 8);
    if (!somenteDigitos(inicio) || !somenteDigitos(codigo) || base.size() != 12) {
        resultado.resultado = CodigoBarras::Resultado::NaoGerado;
        return resultado;
    }
    resultado.resultado = CodigoBarras::Resultado::Gerado;
    resultado.codigo = base + DigitoEAN(base);
    return resultado;
}

qel::Money precoPelaMargem(qel::Money custo, qel::Money margem)
{
    // cost x margin / 100 in ten-thousandths: units x units / (10000 x 100).
    const __int128 acrescimo = static_cast<__int128>(custo.units()) * margem.units();
    return custo + qel::Money::fromUnits(divisaoArredondada(acrescimo, __int128(qel::Money::kScale) * 100));
}

std::optional<qel::Money> margemPeloPreco(qel::Money custo, qel::Money preco)
{
    if (custo.isZero())
        return std::nullopt;
    __int128 n = static_cast<__int128>(preco.units()) * 100 * qel::Money::kScale;
    __int128 d = custo.units();
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return qel::Money::fromUnits(divisaoArredondada(n, d)) - qel::Money::fromWhole(100);
}

QString descricaoResumida(const QString &descricao)
{
    return descricao.left(kTamanhoResumida);
}

EstoquesGravados estoquesGravados(bool incluir, bool contabilEditavel, bool fisicoVisivel)
{
    return {incluir, contabilEditavel, fisicoVisivel};
}

QByteArray codificarFoto(const QImage &foto)
{
    if (foto.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter escritor(&buffer, "jpg");
    escritor.setQuality(90);
    if (!escritor.write(foto))
        return {};
    return bytes;
}

QImage lerFoto(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader leitor(&buffer);
    return leitor.read();
}

QImage lerFotoArquivo(const QString &caminho)
{
    QImageReader leitor(caminho);
    leitor.setAutoTransform(true); // a phone's photo stands as it was taken
    return leitor.read();
}

} // namespace cadastros::produto
