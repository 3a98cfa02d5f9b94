#pragma once
// Small records shared across the program: the tax holders of one document
// item (filled and read around the tax calculator) and the company record.

#include "voza/base/Currency.h"

#include <QtCore/QString>

#include <cstdint>

// ICMS of an item: rates and reductions are percentages (18 % is 18.0000).
struct TICMS {
  Currency Valor;
  Currency Aliquota;
  Currency PercentRed;  // base reduction %
  Currency BC;
  QString CST;
};

// ICMS by tax substitution.
struct TICMSST {
  Currency Valor;
  Currency Aliquota;
  Currency PercentAgr;  // value-added margin % added to the base
  Currency PercentRed;
  Currency BC;
};

// PIS, COFINS or IPI of an item.
struct TPisCofinsIpi {
  Currency Valor;
  Currency Aliquota;
  Currency BC;
  QString CST;
};

// Poverty-fund additional (FCP, FCP-ST, FCP-ST withheld).
struct TFCP {
  Currency Valor;
  Currency Aliquota;
  Currency BC;
};

// The company's accountant, from the columns of table empresa whose names
// begin with "contador".
struct TContador {
  QString Nome;
  QString CPF;
  QString CRC;
  QString CNPJ;
  QString CodCidade;
  QString UF;
  QString Cidade;
  QString Bairro;
  QString Logradouro;
  QString Numero;
  QString Complemento;
  QString CEP;
  QString Tel;
  QString Fax;
  QString EMail;
};

// The company record, filled once by the main form from the row of table
// empresa (each field from the column of the same name; CNPJ without its
// punctuation).
struct TEmpresa {
  QString Aguardando;
  std::int32_t Ambiente = 0;
  QString Bairro;
  QString CEP;
  QString CNAE;
  QString CNPJ;
  QString CPF;
  std::int32_t CRT = 0;
  QString CSC;
  QString Cidade;
  QString CnaeSecundarios;
  QString CodCidade;
  QString Complemento;
  TContador Contador;
  std::int32_t DiaPagamentoICMS = 0;
  QString CodigoReceita;
  QString Email;
  QString Enviadas;
  QString Enviar;
  QString HomePage;
  QString IE;
  QString IM;
  QString IdToken;
  QString Logradouro;
  QString Lucro;
  QString NomeFantasia;
  QString Numero;
  QString PastaISS;
  QString Perfil;
  QString RazaoSocial;
  QString Recusadas;
  QString Retorno;
  QString Suframa;
  QString Tel;
  QString TpAtividade;
  std::int32_t TributacaoIss = 0;
  QString UF;
  QString NomeResponsavel;  // not filled from the table
};
