#pragma once
// The customer a typed text names, for every field that takes a customer's
// code or document: the code when the text is a whole number, else the
// document (CPF or CNPJ, with or without punctuation).

#include <QString>

#include <optional>

namespace fb {
class Connection;
}

namespace search {

struct ClienteLocalizado {
    int codigo = 0;
    QString nome;
};

// The CODIGO_CLI when the text is a digit string that fits an integer, else
// the CGCCPF_CLI of the text formatted as CPF or CNPJ (the first such
// customer). Any customer, active or not; bound parameters only.
std::optional<ClienteLocalizado> localizarCliente(fb::Connection &conexao, const QString &texto);

} // namespace search
