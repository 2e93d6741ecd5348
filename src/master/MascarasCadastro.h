#pragma once
// The masks the master-data forms share, as the old forms wrote them.

namespace cadastros {

// "(31)3333-4444", stored with its brackets and hyphen.
inline constexpr char kMascaraTelefone[] = "(99)9999-9999;1;_";
// "(31)99999-4444": a mobile's five digits before the hyphen.
inline constexpr char kMascaraCelular[] = "(99)99999-9999;1;_";
inline constexpr char kMascaraCep[] = "99999-999;1;_";
inline constexpr char kMascaraCnpj[] = "99.999.999/9999-99;1;_";
// Hours, minutes and seconds; the first digit may be left out.
inline constexpr char kMascaraHora[] = "!90:00:00;1;_";

} // namespace cadastros
