/*
 * Fills a boleto component with fixed data in two steps, so that a remittance generated from it
 * can be compared between runs. PrepararComponente sets the clock, the bank and the beneficiary
 * and adds no titles; CriarTitulos then appends its three, taking dates from Dia and payers from
 * Sacado. Nothing is kept between calls, and the layout and output folder are left to the caller.
 */
#pragma once
// Tests and benchmarks only: a Bradesco beneficiary and the three titles of
// the remittance fixtures (testdata/bradesco_remessa_*.rem), on a fixed clock.

#include "boleto/VOZaBoleto.h"

namespace BradescoCenario {

// Midnight local time; an impossible date such as 30 February gives an invalid QDateTime, not an
// error.
inline QDateTime Dia(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime(0, 0)); }

inline void PrepararComponente(TVOZaBoleto& b) {
  // A constant instead of the system time: whatever is stamped from this clock is the same on
  // every run.
  b.Relogio = [] { return QDateTime(QDate(2025, 3, 1), QTime(10, 20, 30)); };
  b.Banco().SetTipoCobranca(TVOZaTipoCobranca::cobBradesco);
  TVOZaCedente& c = b.Cedente();
  c.Nome = QStringLiteral("Loja Tarv Ltda");
  c.TipoInscricao = pJuridica;
  c.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
  c.SetAgencia(QStringLiteral("1234"));
  c.AgenciaDigito = QStringLiteral("5");
  c.SetConta(QStringLiteral("12345"));
  c.ContaDigito = QStringLiteral("6");
  c.CodigoCedente = QStringLiteral("4567890");
  c.Convenio = QStringLiteral("4567890");
  c.ResponEmissao = tbBancoEmite;
}

// Overwrites the payer fields of the title in place. The texts are decoded as UTF-8 because names
// carry accents: read as Latin-1, the "ã" of "joão" would become two characters. City and state
// are the same for every payer.
inline void Sacado(TVOZaTitulo& t, TVOZaPessoa p, const char* doc, const char* nome, const char* rua,
                   const char* numero, const char* complemento, const char* bairro, const char* cep) {
  t.Sacado.Pessoa = p;
  t.Sacado.CNPJCPF = QString::fromUtf8(doc);
  t.Sacado.NomeSacado = QString::fromUtf8(nome);
  t.Sacado.Logradouro = QString::fromUtf8(rua);
  t.Sacado.Numero = QString::fromUtf8(numero);
  t.Sacado.Complemento = QString::fromUtf8(complemento);
  t.Sacado.Bairro = QString::fromUtf8(bairro);
  t.Sacado.Cidade = QStringLiteral("Curitiba");
  t.Sacado.UF = QStringLiteral("PR");
  t.Sacado.CEP = QString::fromUtf8(cep);
}

// Title 1: three message lines, 2.5 % fine, payer "joão".  Title 2: nosso
// número 0 (the bank numbers it), a fixed fine of 10,00 on 200,00, interest
// and discount.  Title 3: protest after 5 days, no own number.
inline void CriarTitulos(TVOZaBoleto& b) {
  TVOZaTitulo& t1 = *b.CriarTituloNaLista();
  t1.SetCarteira(QStringLiteral("9"));
  t1.SetNossoNumero(QStringLiteral("123"));
  t1.NumeroDocumento = QStringLiteral("NF1001");
  t1.SeuNumero = QStringLiteral("T1");
  t1.SetVencimento(Dia(2025, 3, 10));
  t1.DataDocumento = Dia(2025, 3, 1);
  t1.SetValorDocumento(Currency(150));
  t1.PercentualMulta = 2.5;
  t1.Mensagem = {QStringLiteral("Nao receber apos 30 dias"), QStringLiteral("Juros de 1% ao mes"),
                 QStringLiteral("Obrigado")};
  Sacado(t1, pFisica, "123.456.789-09", "joão da silva", "Rua A", "10", "ap 1", "Centro", "12345-678");

  TVOZaTitulo& t2 = *b.CriarTituloNaLista();
  t2.SetCarteira(QStringLiteral("9"));
  t2.SetNossoNumero(QStringLiteral("0"));
  t2.NumeroDocumento = QStringLiteral("NF1002");
  t2.SeuNumero = QStringLiteral("T2");
  t2.SetVencimento(Dia(2025, 4, 10));
  t2.DataDocumento = Dia(2025, 3, 1);
  t2.SetValorDocumento(Currency(200));
  // With MultaValorFixo set below, this 10 is an amount in money; taken as a percentage of 200,00
  // it would be 20,00.
  t2.PercentualMulta = 10;
  t2.MultaValorFixo = true;
  t2.ValorMoraJuros = Currency::FromRaw(5000);
  // Interest starts the day after the due date of 10 April, while the discount ends five days
  // before it.
  t2.DataMoraJuros = Dia(2025, 4, 11);
  t2.ValorDesconto = Currency(5);
  t2.DataDesconto = Dia(2025, 4, 5);
  t2.TipoDesconto = tdValorFixoAteDataInformada;
  Sacado(t2, pJuridica, "11.444.777/0001-61", "Mercado Bom Preco", "Av Brasil", "500", "", "Reboucas",
         "80000-000");

  TVOZaTitulo& t3 = *b.CriarTituloNaLista();
  t3.SetCarteira(QStringLiteral("9"));
  t3.SetNossoNumero(QStringLiteral("124"));
  t3.NumeroDocumento = QStringLiteral("NF1003");
  t3.SetVencimento(Dia(2025, 5, 10));
  t3.DataDocumento = Dia(2025, 3, 1);
  // FromRaw takes the type's internal integer, not whole units as Currency(200) does, which allows
  // an amount with cents without going through floating point.
  t3.SetValorDocumento(Currency::FromRaw(999000));
  t3.EspecieDoc = QStringLiteral("NP");
  t3.SetDiasDeProtesto(5);
  t3.Mensagem = {QStringLiteral("Pagavel em qualquer banco")};
  Sacado(t3, pFisica, "987.654.321-00", "Maria Souza", "Rua B", "20", "", "Batel", "81000-000");
}

}  // namespace BradescoCenario
