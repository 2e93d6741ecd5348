/*
 * Finds a customer with up to two queries: by code when the trimmed text is a number that fits an
 * int, then by formatted document when there is no such number or no customer has it. Each query
 * runs in its own read-only transaction.
 */
#include "kit/search/LocalizaCliente.h"

#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "util/untBiblioteca.h"

namespace search {

namespace {

constexpr int kTamanhoDocumento = 18; // CGCCPF_CLI

// Expects the code in the first result column and the name in the second. Only the first row is
// read, and it is copied into the result before the cursor closes and the transaction commits.
std::optional<ClienteLocalizado> primeiroCliente(fb::Connection &conexao, const QString &sql, const QVariant &valor)
{
    fb::TransactionOptions leitura;
    leitura.readOnly = true;
    fb::Transaction transacao(conexao, leitura);
    fb::Statement consulta(transacao, sql);
    consulta.setParam(0, valor);
    fb::ResultSet linha = consulta.open(transacao);
    std::optional<ClienteLocalizado> achado;
    if (linha.next())
        achado = ClienteLocalizado{linha.value(0).toInt(), linha.value(1).toString()};
    linha.close();
    transacao.commit();
    return achado;
}

// Only a string of digits is a code; anything else (a punctuated document)
// goes straight to the document.
std::optional<int> codigoDigitado(const QString &texto)
{
    for (const QChar c : texto)
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    // toInt fails above 2147483647, so an unpunctuated CPF such as 12345678901 is no code and goes
    // on to the document.
    bool ok = false;
    const int codigo = texto.toInt(&ok);
    return ok ? std::optional<int>(codigo) : std::nullopt;
}

} // namespace

std::optional<ClienteLocalizado> localizarCliente(fb::Connection &conexao, const QString &texto)
{
    const QString digitado = AllTrim(texto);
    if (digitado.isEmpty())
        return std::nullopt;
    if (const std::optional<int> codigo = codigoDigitado(digitado))
        if (auto achado = primeiroCliente(
                conexao, QStringLiteral("select CODIGO_CLI, NOME_CLI from CLIENTE where CODIGO_CLI = ?"), *codigo))
            return achado;
    const QString documento = FormatarCNPJCPF(digitado);
    // A CNPJ with its punctuation has 14 digits plus 4 signs, 18 in all, so a longer text can
    // match no stored document.
    if (documento.size() > kTamanhoDocumento)
        return std::nullopt;
    return primeiroCliente(conexao,
                           QStringLiteral("select first 1 CODIGO_CLI, NOME_CLI from CLIENTE where CGCCPF_CLI = ? "
                                          "order by CODIGO_CLI"),
                           documento);
}

} // namespace search
