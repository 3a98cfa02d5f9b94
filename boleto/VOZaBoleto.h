#pragma once
// The bank-slip component.

// The bank kinds of the slip component.  The ordinal is the code other units
// store and pass around (TipoCobrancaDoBanco gives it for a bank number), so
// the order must never change: new kinds go at the end.
enum class TVOZaTipoCobranca {
  cobNenhum,               // 0
  cobBancoDoBrasil,        // 1
  cobSantander,            // 2
  cobCaixaEconomica,       // 3
  cobCaixaSicob,           // 4
  cobBradesco,             // 5
  cobItau,                 // 6
  cobBancoMercantil,       // 7
  cobSicred,               // 8
  cobBancoob,              // 9
  cobBanrisul,             // 10
  cobBanestes,             // 11
  cobHSBC,                 // 12
  cobBancoDoNordeste,      // 13
  cobBRB,                  // 14
  cobBicBanco,             // 15
  cobBradescoSICOOB,       // 16
  cobBancoSafra,           // 17
  cobSafraBradesco,        // 18
  cobBancoCECRED,          // 19
  cobBancoDaAmazonia,      // 20
  cobBancoDoBrasilSICOOB,  // 21
  cobUniprime,             // 22
  cobUnicredRS,            // 23
  cobBanese,               // 24
  cobCrediSIS,             // 25
  cobUnicredES,            // 26
  cobBancoCresolSCRS,      // 27
  cobCitiBank,             // 28
  cobBancoABCBrasil        // 29
};

// The member of an ordinal; cobNenhum for an ordinal outside the enumeration.
constexpr TVOZaTipoCobranca TipoCobrancaDoOrdinal(int ordinal) {
  return ordinal >= 0 && ordinal <= static_cast<int>(TVOZaTipoCobranca::cobBancoABCBrasil)
             ? static_cast<TVOZaTipoCobranca>(ordinal)
             : TVOZaTipoCobranca::cobNenhum;
}
