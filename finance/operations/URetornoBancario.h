#pragma once
// The bank return: the header of a CNAB 240 / 400 return file, the reader
// seam of the bank-slip component that turns the file into titles, the
// matching of every title to an account by its "nosso número", and the
// settlement of the matched open accounts with the bank's fees booked as one
// cash-book debit.  Settling joins the connection's open transaction and
// commits nothing (the screen wraps it in one unit of work); failures raise.
//
// Matching: the last 8 characters of the nosso número, all digits, are the
// account id MOD 100000000 (bound as an integer); a title whose number is
// empty or not a number, or that matches no account or more than one, stays
// unmatched (empty state) and is never settled.

#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <memory>
#include <vector>

// The banks of the bank-slip component the return screen tells apart (the
// reader picks the layout of a bank that has several, as Caixa's SICOB and
// SIGCB or the cooperatives behind 756, from the collection account and the
// file).
enum class TBancoCobranca {
  Nenhum, BancoDoBrasil, Santander, CaixaEconomica, Bradesco, Itau, Sicred, HSBC, BancoDoNordeste, Banrisul, Bancoob,
  Amazonia, Banestes, Banese, BRB, Cecred, UnicredRS, CrediSIS, Uniprime, UnicredES, ABCBrasil, Mercantil, Safra,
  CitiBank
};
// The bank of that number (as text, leading zeros allowed: 1, 3, 4, 21, 33,
// 41, 47, 70, 85, 91, 97, 99, 104, 136, 237, 246, 341, 389, 399, 422, 745,
// 748, 756); Nenhum otherwise.
TBancoCobranca BancoParaTipoCobranca(const QString& numero);

struct TCabecalhoRetorno {
  QString Diretorio;  // without the trailing separator
  QString Nome;
  bool Cnab240 = false;
  QString Banco;  // the bank number as the file has it ("237")
  QString CodigoCedente, Agencia, Conta;
  int Convenio = 0;
  // The first two records as the file has them (the file header, and the
  // batch header or first title), for telling apart the layouts of a bank
  // that has several.
  QString Registro1, Registro2;
};
// Reads the header of the return file; raises "Não foi possível ler o
// arquivo de retorno ..." when it cannot be read or has fewer than two lines.
// A CNAB 240 file is known by its first line as the bank-slip component
// knows it, also when the bank stripped its trailing blanks.
TCabecalhoRetorno LerCabecalhoRetorno(const QString& caminho);

// The occurrences the screen tells apart: only a liquidation (a payment of
// the title, in the bank's own table) settles an account.
enum class TOcorrenciaRetorno { Outra, Liquidacao, DebitoTarifas, AlterarVencimento };

struct TTituloRetorno {
  QString NossoNumero;
  TOcorrenciaRetorno Ocorrencia = TOcorrenciaRetorno::Outra;
  QString DescricaoOcorrencia;
  QDate DataCredito;
  // ValorRecebido is the layout's received amount; ValorPago what the payer
  // paid, where the layout says which field that is (zero otherwise: the
  // received amount is then the credit net of the fee, and the payer paid
  // it plus ValorDespesaCobranca).
  Currency ValorDesconto, ValorMoraJuros, ValorOutrosCreditos, ValorRecebido, ValorDespesaCobranca, ValorPago;
  QStringList MotivosRejeicao;
};
// What the payer paid for the title: the layout's paid field, else the
// credit plus the bank's fee (a fee is never a shortfall).
Currency ValorPagoTitulo(const TTituloRetorno& t);

// A collection account of the company at a bank: a till of kind "B" whose
// bank is the file's.  The agency and the account are split from their
// check digits ("1234-5").
struct TContaCobranca {
  QString CNPJ;  // the account's, else the company's
  QString Agencia, AgenciaDigito, Conta, ContaDigito;
  QString CodigoCedente, Convenio;
  int Layout = -1;  // the slip layout chosen for the account (Caixa: 0 SICOB, 1 SIGCB); -1 when none
};
// The company's collection accounts at that bank (its number as the file
// has it), in till order; cnpjEmpresa stands for an account without one.
std::vector<TContaCobranca> ContasCobranca(QSqlDatabase conexao, const QString& banco, const QString& cnpjEmpresa);

// What the component is told before reading.
struct TLeituraRetorno {
  TCabecalhoRetorno Cabecalho;
  TBancoCobranca Banco = TBancoCobranca::Nenhum;
  QString CNPJCedente;  // the company's
  // Whose files are settled: a file of a beneficiary that is none of these
  // is refused before any title is read.  Only while the company has no
  // account at the bank may the reader take the beneficiary from the file
  // (LeCedenteRetorno).
  std::vector<TContaCobranca> ContasEmpresa;
  bool LeCedenteRetorno = true;
};

// The return-file reader of the bank-slip component: installed once at
// start-up; while none is the screen's file button stays disabled.
class ILeitorRetorno {
 public:
  virtual ~ILeitorRetorno() = default;
  // The titles of the file, in order; raises on a file it cannot read.
  virtual std::vector<TTituloRetorno> LerRetorno(const TLeituraRetorno& leitura) = 0;
};
std::unique_ptr<ILeitorRetorno> SetLeitorRetorno(std::unique_ptr<ILeitorRetorno> leitor);
ILeitorRetorno* LeitorRetorno();

struct TLinhaRetorno {
  int Index = 0;  // the title's position in the reader's list
  std::int64_t IdConta = 0;  // 0: no account matched
  QString Status;
  int IdPessoa = 0;
  QString NomePessoa, Parcela;
  QDate DtVencimento, DtBaixa;
  Currency Valor, Desconto, MoraJuros, Recebido;
  QString NossoNumero, CodContasCaixa;
};

struct TConferenciaRetorno {
  std::vector<TLinhaRetorno> Linhas;
  Currency Aberto, Baixadas, Total, TaxaBanco;
};

struct TBaixaRetorno {
  int IdOperador = 0;
  int IdCaixa = 0;
  QString CodTipoPg;
  QString CodContasCaixaTaxa;
  bool DataFixa = false;
  QDate Data;  // with DataFixa: the settlement date (at the current time of day)
};

class TRetornoBancario {
 public:
  explicit TRetornoBancario(QSqlDatabase conexao) : fConexao(conexao) {}

  // The rows and totals of the titles read (fee debits add to TaxaBanco
  // without a row; due-date changes are ignored).  A liquidation gives a row
  // settled at what the payer paid (the gross amount; the bank's fee goes to
  // TaxaBanco); one paid short of what is due is "DIFERENÇA NOS VALORES",
  // never settled nor counted in the totals; any other occurrence is shown
  // as "INFORMATIVO" and never settled, and a second liquidation of an
  // account already in the file as "REPETIDO NO ARQUIVO" (its fee not
  // counted again).
  TConferenciaRetorno Conferir(const std::vector<TTituloRetorno>& titulos, TBancoCobranca banco);
  // Settles every "ABERTO" row (it becomes "BAIXADO"; an account once only),
  // books the fees when anything was settled, stores the payment type as
  // ("contas", "tipoPgtoRetornoBoleto"); gives the number of rows settled.
  int Baixar(TConferenciaRetorno& conferencia, const TBaixaRetorno& b);

 private:
  QSqlDatabase fConexao;
};
