/*
 * Finds a customer for a sale by running parameterised queries over CLIENTE through the shared
 * connection, each one restricted to active rows. The main search turns one typed text into the
 * forms a column may hold and tries the columns one after another, stopping at the first hit and
 * recording which step made it. Pure helpers shape the text, and one private helper turns the rows
 * of a query into a result or nothing. No search result is kept between calls.
 */
#include "sales/balcao/EscolhaClienteRules.h"

#include "kit/documento/Leitura.h"

#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "util/untBiblioteca.h"

#include <QRegularExpression>

namespace vendas {

namespace {

const QString kAtivo = QStringLiteral("S");
constexpr int kTamanhoDocumento = 18; // CGCCPF_CLI
constexpr int kTamanhoNome = 80;      // NOME_CLI

// Takes the first row only, so where several can match, the query's order decides the customer.
// The query must select the code first and the name second.
std::optional<ClienteEncontrado> cliente(const QList<QVariantList> &achados, ClienteEncontrado::Por por)
{
    if (achados.isEmpty())
        return std::nullopt;
    return ClienteEncontrado{por, achados.first().value(0).toInt(), achados.first().value(1).toString()};
}

// A whole number that fits CODIGO_CLI; anything else skips the code step.
std::optional<int> codigoDe(const QString &texto)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,9}$"));
    if (!digitos.match(texto).hasMatch())
        return std::nullopt;
    // At most nine digits get here, so the largest value, 999999999, fits an int and the
    // conversion cannot overflow.
    return texto.toInt();
}

// Each "9" of the mask takes the next digit and other characters are copied: "1134567890" with
// "(99)9999-9999" gives "(11)3456-7890". The caller must pass at least as many digits as the mask
// has nines, since at() does not tolerate an index past the end.
QString aplicarMascara(const QString &digitos, const QString &mascara)
{
    QString texto;
    int i = 0;
    for (const QChar c : mascara)
        texto += c == QLatin1Char('9') ? digitos.at(i++) : c;
    return texto;
}

} // namespace

EscolhaClienteRules::EscolhaClienteRules(fb::Connection &conexao)
    : m_conexao(conexao)
{
}

QStringList EscolhaClienteRules::nomesAtivos() const
{
    QStringList nomes;
    const auto achados = documento::linhas(m_conexao, QStringLiteral("Select NOME_CLI from CLIENTE where STATUS_CLI = ? "
                                                          "order by NOME_CLI"),
                                {kAtivo}, 0);
    for (const QVariantList &linha : achados)
        nomes << linha.value(0).toString();
    return nomes;
}

bool EscolhaClienteRules::usarMascaraTelefone() const
{
    const auto achados = documento::linhas(m_conexao, QStringLiteral("Select USAR_MASCARA_TEL_CLI from DADOSEMPRESA"));
    // With no row in DADOSEMPRESA the masks count as off.
    return !achados.isEmpty() && achados.first().value(0).toString() == QLatin1String("S");
}

QStringList EscolhaClienteRules::formasDocumento(const QString &digitado)
{
    QStringList formas{digitado};
    const QString digitos = SomenteNumeros(digitado);
    // Only a text made purely of digits gets the second form; one typed with punctuation is
    // compared just as it stands.
    if (digitos == digitado && (digitos.size() == 11 || digitos.size() == 14))
        formas << FormatarCNPJCPF(digitos);
    return formas;
}

QString EscolhaClienteRules::formaTelefone(const QString &digitado, bool mascara, bool celular)
{
    const QString digitos = SomenteNumeros(digitado);
    // Any character that is not a digit means the user chose the layout, so the text is left
    // alone.
    if (!mascara || digitos != digitado)
        return digitado;
    if (digitos.size() == 10 && !celular)
        return aplicarMascara(digitos, QStringLiteral("(99)9999-9999"));
    if (digitos.size() == 11 && celular)
        return aplicarMascara(digitos, QStringLiteral("(99)99999-9999"));
    return digitado;
}

// A number that is no active customer's code falls through to the later steps. Eleven digits are
// too long for a code, so they are tried as a document and then as a telephone, fax or mobile.
std::optional<ClienteEncontrado> EscolhaClienteRules::buscar(const QString &digitado, bool mascaraTelefone) const
{
    const QString texto = digitado.trimmed();
    if (texto.isEmpty())
        return std::nullopt;
    using Por = ClienteEncontrado::Por;
    // The status parameter comes first in this shared prefix, so each step below binds kAtivo
    // before its own value.
    const QString selecao = QStringLiteral("Select CODIGO_CLI, NOME_CLI from CLIENTE where STATUS_CLI = ? and ");
    if (const auto codigo = codigoDe(texto))
        if (auto achado = cliente(documento::linhas(m_conexao, selecao + QStringLiteral("CODIGO_CLI = ?"), {kAtivo, *codigo}),
                                  Por::Codigo))
            return achado;
    // A text longer than a column cannot match it (and the server refuses it).
    for (const QString &forma : formasDocumento(texto)) {
        if (forma.size() > kTamanhoDocumento)
            continue;
        if (auto achado = cliente(documento::linhas(m_conexao, selecao + QStringLiteral("CGCCPF_CLI = ?"), {kAtivo, forma}),
                                  Por::Documento))
            return achado;
    }
    // "Containing" is literal: POSITION takes "%" and "_" as characters.
    const struct {
        const char *coluna;
        int tamanho;
        Por por;
        bool celular;
    } telefones[] = {{"TELEFO_CLI", 13, Por::Telefone, false}, {"FAX_CLI", 14, Por::Fax, false},
                     {"CELULAR_CLI", 14, Por::Celular, true}};
    // The telephone steps match a fragment, so a short number can fit many customers; the lowest
    // code wins.
    for (const auto &t : telefones) {
        const QString forma = formaTelefone(texto, mascaraTelefone, t.celular);
        if (forma.size() > t.tamanho)
            continue;
        // Only the column name, taken from the table above, is put into the SQL text; what was
        // typed stays a parameter.
        const QString condicao = QStringLiteral("POSITION(? IN %1) > 0 order by CODIGO_CLI").arg(QLatin1String(t.coluna));
        if (auto achado = cliente(documento::linhas(m_conexao, selecao + condicao, {kAtivo, forma}), t.por))
            return achado;
    }
    return std::nullopt;
}

std::optional<int> EscolhaClienteRules::codigoPorNome(const QString &nome) const
{
    // The trim serves only the blank test; the name is compared as received.
    if (nome.trimmed().isEmpty() || nome.size() > kTamanhoNome)
        return std::nullopt;
    const auto achados = documento::linhas(m_conexao,
                                QStringLiteral("Select CODIGO_CLI from CLIENTE where NOME_CLI = ? and STATUS_CLI = ? "
                                               "order by CODIGO_CLI"),
                                {nome, kAtivo});
    if (achados.isEmpty())
        return std::nullopt;
    return achados.first().value(0).toInt();
}

// Accepts a code and nothing else, without the document and telephone steps of buscar. The status
// is queried again, so a customer no longer active is not returned.
std::optional<ClienteEncontrado> EscolhaClienteRules::confirmar(const QString &codigoTexto) const
{
    const auto codigo = codigoDe(codigoTexto.trimmed());
    if (!codigo)
        return std::nullopt;
    return cliente(documento::linhas(m_conexao,
                          QStringLiteral("Select CODIGO_CLI, NOME_CLI from CLIENTE where CODIGO_CLI = ? and "
                                         "STATUS_CLI = ?"),
                          {*codigo, kAtivo}),
                   ClienteEncontrado::Por::Codigo);
}

} // namespace vendas
