#include "exchange/ArquivoProduto.h"

#include "platform/format/Latin1.h"
#include "util/untBiblioteca.h"

namespace trocadados {

namespace {

QString larguraFixa(const QString &texto, int largura)
{
    return texto.left(largura).leftJustified(largura, QLatin1Char(' '));
}

} // namespace

QString numeroArquivo(qel::Money valor)
{
    const qint64 milesimos = valor.roundedTo(3).units() / 10;
    const bool negativo = milesimos < 0;
    const quint64 absoluto = negativo ? quint64(-milesimos) : quint64(milesimos);
    const QString texto = QString::number(absoluto / 1000) + QLatin1Char(',')
                          + QString::number(absoluto % 1000).rightJustified(3, QLatin1Char('0'));
    // The sign goes before the zeros, so that the reader sees a number.
    if (negativo)
        return QLatin1Char('-') + texto.rightJustified(11, QLatin1Char('0'));
    return texto.rightJustified(12, QLatin1Char('0'));
}

std::optional<qel::Money> lerNumeroArquivo(const QString &texto)
{
    QString t = texto.trimmed();
    int i = 0;
    // Zeros written before the sign by older writers.
    while (i < t.size() && t.at(i) == QLatin1Char('0'))
        ++i;
    bool negativo = false;
    if (i < t.size() && t.at(i) == QLatin1Char('-')) {
        negativo = true;
        t.remove(0, i + 1);
    } else {
        if (t.startsWith(QLatin1Char('+')))
            t.remove(0, 1);
    }
    const qsizetype virgula = t.indexOf(QLatin1Char(','));
    const QString inteira = virgula < 0 ? t : t.left(virgula);
    const QString decimais = virgula < 0 ? QString() : t.mid(virgula + 1);
    auto soDigitos = [](const QString &s) {
        for (QChar c : s)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        return true;
    };
    if ((inteira.isEmpty() && decimais.isEmpty()) || !soDigitos(inteira) || !soDigitos(decimais)
        || decimais.size() > 4 || inteira.size() > 13)
        return std::nullopt;
    const qint64 unidades = (inteira.isEmpty() ? 0 : inteira.toLongLong()) * qel::Money::kScale
                            + decimais.leftJustified(4, QLatin1Char('0')).toLongLong();
    const qel::Money valor = qel::Money::fromUnits(negativo ? -unidades : unidades);
    if (!valor.inRange())
        return std::nullopt;
    return valor;
}

QByteArray linhaArquivo(const LinhaProduto &p)
{
    const QStringList campos{
        larguraFixa(p.codigo, 27),
        larguraFixa(p.descricao, 60),
        larguraFixa(AllTrim(p.unidade), 4),
        p.grupo.left(1),
        p.fornecedor.left(1),
        p.dataCadastro.left(1),
        numeroArquivo(p.estoqueFisico),
        numeroArquivo(p.estoqueContabil),
        numeroArquivo(p.precoCusto),
        numeroArquivo(p.precoVenda),
        numeroArquivo(p.descontoMaximo),
        numeroArquivo(p.precoVenda1),
        numeroArquivo(p.margemLucro),
        numeroArquivo(p.estoqueMinimo),
    };
    return qel::latin1::encode(campos.join(QLatin1Char('|'))) + "\r\n";
}

QByteArray conteudoArquivo(const QList<LinhaProduto> &produtos)
{
    QByteArray bytes;
    bytes.reserve(produtos.size() * 190);
    for (const LinhaProduto &p : produtos)
        bytes += linhaArquivo(p);
    return bytes;
}

LeituraArquivo lerArquivo(const QByteArray &bytes)
{
    LeituraArquivo leitura;
    const QList<QByteArray> linhas = bytes.split('\n');
    for (int n = 0; n < linhas.size(); ++n) {
        QByteArray bruta = linhas.at(n);
        if (bruta.endsWith('\r'))
            bruta.chop(1);
        const QStringList campos = qel::latin1::decode(bruta).split(QLatin1Char('|'));
        const QString codigo = AllTrim(campos.at(0));
        if (codigo.isEmpty())
            continue;
        const int linha = n + 1;
        if (campos.size() != kCamposProduto) {
            leitura.erro = QStringLiteral("A linha %1 do arquivo %2 não tem os %3 campos de um produto.")
                               .arg(linha)
                               .arg(QLatin1String(kArquivoProduto))
                               .arg(kCamposProduto);
            leitura.produtos.clear();
            return leitura;
        }
        qel::Money numeros[8];
        for (int c = 6; c < kCamposProduto; ++c) {
            const auto valor = lerNumeroArquivo(campos.at(c));
            if (!valor) {
                leitura.erro = QStringLiteral("Valor inválido \"%1\" no campo %2 da linha %3 do arquivo %4.")
                                   .arg(campos.at(c))
                                   .arg(c + 1)
                                   .arg(linha)
                                   .arg(QLatin1String(kArquivoProduto));
                leitura.produtos.clear();
                return leitura;
            }
            numeros[c - 6] = *valor;
        }
        ProdutoLido p;
        p.linha = linha;
        p.codigo = codigo;
        p.descricaoBruta = campos.at(1);
        p.unidade = AllTrim(campos.at(2));
        p.grupo = AllTrim(campos.at(3));
        p.fornecedor = AllTrim(campos.at(4));
        p.estoqueFisico = numeros[0];
        p.estoqueContabil = numeros[1];
        p.precoCusto = numeros[2];
        p.precoVenda = numeros[3];
        p.descontoMaximo = numeros[4];
        p.precoVenda1 = numeros[5];
        p.margemLucro = numeros[6];
        leitura.produtos.append(p);
    }
    return leitura;
}

} // namespace trocadados
