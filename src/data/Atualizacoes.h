#pragma once
// The schema upgrades run at start-up: columns and indexes that older
// databases lack.

class TDados;

namespace data {

// Runs each statement on its own; one that fails (its column exists already)
// does not stop the others. TIPO_OS of the existing service orders is set to 0
// only in the start in which that column was just added. Then the indexes a
// database lacks are made; a unique index the existing rows break is not
// created (tried again at the next start). Errors are silent.
void ExecutarAtualizacoes(TDados &dados);

} // namespace data
