#pragma once
// The customer record's own rules, without widgets: the CPF/CNPJ check and
// layout, whether the document makes the registration field an identity
// number, the phone another customer already has, the open receivables and
// the services done for the customer. The form reads its controls, asks
// these and shows the answer.

#include "platform/format/Money.h"
#include "platform/widgets/Messages.h"

#include <QDate>
#include <QString>
#include <QVariant>

class TDados;

namespace cliente {

inline constexpr char kMsgCnpjInvalido[] = "Cnpj inválido, verifique! Tecle <ENTER>.";
inline constexpr char kMsgCpfInvalido[] = "Cpf inválido, verifique! Tecle <ENTER>.";
inline constexpr char kMsgDocumentoIncompleto[] = "Informe o CNPJ/CPF corretamente! Tecle <ENTER>";
inline constexpr char kMsgTelefoneCadastrado[] = "Cliente já cadastro! Tecle <ENTER>.";
inline constexpr char kMsgVendedorNaoEncontrado[] = "Vendedor não encontrado! Informe corretamente.";
inline constexpr char kMsgServicoIncompleto[] = "Informe os dados corretamente! Tecle <ENTER>.";
inline constexpr char kMsgExcluirServico[] = "Confirma a exclusão o serviço selecionado?";
inline constexpr char kPerguntaVeiculos[] = "Deseja lançar os equipamentos/veículos do cliente?";

enum class TipoDocumento { Vazio, Cpf, Cnpj, Incompleto };

struct VerificacaoDocumento {
    TipoDocumento tipo = TipoDocumento::Vazio;
    bool valido = true;
    QString formatado; // valid: what the edit shows (empty stays empty)
    QString mensagem;  // not valid: what the user is told
    qel::msg::Kind aviso = qel::msg::Kind::Error;
};

class ClienteRules {
public:
    // The CPF/CNPJ typed: its digits (the mask's characters left out) decide.
    // More than 11 is a CNPJ, exactly 11 a CPF, fewer is incomplete; empty is
    // accepted unchecked.
    static VerificacaoDocumento verificarDocumento(const QString &texto);
    // A stored document as the form shows it: 14 digits in the CNPJ layout,
    // 11 in the CPF layout, anything else as stored.
    static QString documentoParaExibir(const QString &gravado);
    // A CPF makes the registration field a person's identity number, which
    // is no state registration and is not checked as one.
    static bool documentoEhCpf(const QString &texto);

    // A phone as shown holds a number (not just the mask's brackets and hyphen).
    static bool telefoneInformado(const QString &numero);
    // Another customer (not `codigoAtual`, when given) has `numero` as one of
    // his three phones. Compared for equality with the stored text, so "%"
    // and "_" typed in a free-text phone match only themselves.
    static bool telefoneJaCadastrado(TDados &dados, const QString &numero, const QString &codigoAtual);

    // The sum of the full value of the customer's open receivables (status
    // "N"); partly paid titles ("P") are not counted.
    static qel::Money saldoDevedor(TDados &dados, const QVariant &codigoCliente);

    // A service done for the customer: `id` 0 inserts a new row (the database
    // gives its key), another id changes that row.
    static void gravarServico(TDados &dados, int id, const QVariant &codigoCliente, const QDate &data,
                              const QVariant &codigoServico);
};

} // namespace cliente
