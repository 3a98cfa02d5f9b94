#include "boleto/VOZaBoleto.h"

// The ordinals the rest of the program relies on (TipoCobrancaDoBanco).
static_assert(static_cast<int>(TVOZaTipoCobranca::cobBancoDoBrasil) == 1);
static_assert(static_cast<int>(TVOZaTipoCobranca::cobSantander) == 2);
static_assert(static_cast<int>(TVOZaTipoCobranca::cobCaixaEconomica) == 3);
static_assert(static_cast<int>(TVOZaTipoCobranca::cobCaixaSicob) == 4);
static_assert(static_cast<int>(TVOZaTipoCobranca::cobBradesco) == 5);
static_assert(static_cast<int>(TVOZaTipoCobranca::cobItau) == 6);
static_assert(static_cast<int>(TVOZaTipoCobranca::cobSicred) == 8);
static_assert(static_cast<int>(TVOZaTipoCobranca::cobHSBC) == 12);
static_assert(static_cast<int>(TVOZaTipoCobranca::cobBancoDoNordeste) == 13);
static_assert(static_cast<int>(TVOZaTipoCobranca::cobBancoABCBrasil) == 29);
static_assert(TipoCobrancaDoOrdinal(30) == TVOZaTipoCobranca::cobNenhum);
