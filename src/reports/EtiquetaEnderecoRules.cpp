#include "reports/EtiquetaEnderecoRules.h"

#include "util/Configuracao.h"
#include "util/untBiblioteca.h"

#include <QLocale>

#include <cmath>

namespace etiquetas {

namespace {

std::optional<double> numero(const QString &texto)
{
    const QString t = texto.trimmed();
    bool ok = false;
    double valor = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
    if (!ok)
        valor = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(valor) || valor < 0)
        return std::nullopt;
    return valor;
}

// The key as written in the file: a missing key is empty here, not the
// settings table's default.
QString gravado(Chave chave)
{
    const ItemConfiguracao &item = Configuracao::item(chave);
    return LerIni(ArquivoConfig(), QString::fromLatin1(item.secao), QString::fromLatin1(item.nome));
}

} // namespace

QStringList colunasCliente(Conjunto conjunto)
{
    const QString sufixo = conjunto == Conjunto::Cobranca ? QStringLiteral("COB")
                           : conjunto == Conjunto::Entrega ? QStringLiteral("ENT")
                                                           : QStringLiteral("CLI");
    return {QStringLiteral("ENDERE_") + sufixo, QStringLiteral("BAIRRO_") + sufixo, QStringLiteral("CEP_") + sufixo,
            QStringLiteral("CIDADE_") + sufixo, QStringLiteral("ESTADO_") + sufixo};
}

QStringList colunasFornecedor()
{
    return {QStringLiteral("ENDERE_FOR"), QStringLiteral("BAIRRO_FOR"), QStringLiteral("CEP_FOR"),
            QStringLiteral("CIDADE_FOR"), QStringLiteral("ESTADO_FOR")};
}

QList<Endereco> celulas(const QList<Endereco> &enderecos, int inicio)
{
    QList<Endereco> saida;
    for (int i = 1; i < inicio; ++i)
        saida.append(Endereco{});
    saida.append(enderecos);
    return saida;
}

QString linha1(const Endereco &e)
{
    return e.nome;
}

QString linha2(const Endereco &e)
{
    return e.nome.isEmpty() ? QString() : e.endereco + QStringLiteral(" - ") + e.bairro;
}

QString linha3(const Endereco &e)
{
    return e.nome.isEmpty() ? QString() : e.cidade + QStringLiteral(" - ") + e.uf + QStringLiteral(" Cep.: ") + e.cep;
}

std::optional<Geometria> geometria(const QString &margemSuperior, const QString &margemEsquerda,
                                   const QString &altura, const QString &coluna)
{
    Geometria g;
    const auto ler = [](const QString &texto, double &destino) {
        if (texto.trimmed().isEmpty())
            return true;
        const std::optional<double> valor = numero(texto);
        if (valor)
            destino = *valor;
        return valor.has_value();
    };
    double alturaLida = g.altura;
    if (!ler(margemSuperior, g.margemSuperior) || !ler(margemEsquerda, g.margemEsquerda) || !ler(altura, alturaLida)
        || !ler(coluna, g.coluna) || alturaLida < 1)
        return std::nullopt;
    g.altura = int(std::lround(alturaLida));
    return g;
}

std::optional<Geometria> geometriaGravada()
{
    return geometria(gravado(Chave::EtiquetaMargemSuperior), gravado(Chave::EtiquetaMargemEsquerda),
                     gravado(Chave::EtiquetaAltura), gravado(Chave::EtiquetaColuna));
}

} // namespace etiquetas
