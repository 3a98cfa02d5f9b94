#pragma once
// TPessoaDto: one row of `pessoas` in memory, with the city name and state of
// the person's city and the name and delivery fee of the person's route.
// Writing Idpessoa loads the row from the database; ForceId sets the id
// alone (a register that has just saved the person under a new id).
//
// Texts are empty and numbers, amounts and dates 0 (a null date) when the
// column is NULL.  The connection is not owned.

#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#define TARV_DTO_PESSOA_TEXTOS(X)                                                                                     \
  X(Adicional) X(Bairro) X(Cel) X(Cep) X(Cidade) X(Codcidade) X(Codpais) X(Complemento) X(Contratonumero)             \
  X(Coordenadas) X(Cpfcnpj) X(Email) X(Estadocivil) X(Im) X(Logradouro) X(Mensalista) X(Nomefantasia) X(Nomemae)      \
  X(Numero) X(Obs) X(Placaveiculo) X(Profissao) X(Razaosocial) X(Rgie) X(Rntc) X(Status) X(Suframa) X(Tel) X(Tipo)    \
  X(Tipomensalidade) X(Tpbeneficiario) X(Tpcliente) X(Tpcredenciada) X(Tpfinanceira) X(Tpfornecedor)                 \
  X(Tpfuncionario) X(Tptransportador) X(Tpvendedor) X(Uf) X(Ufveiculo) X(Nomerota)
#define TARV_DTO_PESSOA_INTEIROS(X) \
  X(Diavencimento) X(Idclassificacao) X(Idcontador) X(Idfaixapreco) X(Idrota) X(Ordem) X(IdPlanoVenda) X(IdTabelaPreco)
#define TARV_DTO_PESSOA_VALORES(X) \
  X(Comissaoservico) X(Comissaovenda) X(Contratovalor) X(Limitecredito) X(Prt) X(Salariofixo) X(Taxarota)
#define TARV_DTO_PESSOA_DATAS(X) X(Contratodata) X(Dtadmissao) X(Dtnascimento) X(Dtsaida)

class TPessoaDto {
 public:
  explicit TPessoaDto(QSqlDatabase conector);

  // Every text empty, every number, amount and date 0; the connection stays.
  void Clear();
  // Sets the id alone, loading nothing.
  void ForceId(int Value) { fIdpessoa = Value; }
  // 0 or less: Clear.  Above 0: the person's row with its city and route;
  // when no person has that id every field ends empty or 0, the id too.
  // Database errors pass to the caller (the record may be partly loaded).
  void SetIdpessoa(int Value);
  int Idpessoa() const { return fIdpessoa; }
  // Street, then ", " + number, ", " + district, ", " + city, each only when
  // not empty.
  QString GetEndereco() const;

  QSqlDatabase Conector() const { return fConector; }

#define TARV_DTO_PROP(Tipo, Nome)                    \
  const Tipo& Nome() const { return f##Nome; }       \
  void Set##Nome(const Tipo& Valor) { f##Nome = Valor; }
#define TARV_DTO_TEXTO(Nome) TARV_DTO_PROP(QString, Nome)
#define TARV_DTO_INTEIRO(Nome) TARV_DTO_PROP(int, Nome)
#define TARV_DTO_VALOR(Nome) TARV_DTO_PROP(Currency, Nome)
#define TARV_DTO_DATA(Nome) TARV_DTO_PROP(QDate, Nome)
  TARV_DTO_PESSOA_TEXTOS(TARV_DTO_TEXTO)
  TARV_DTO_PESSOA_INTEIROS(TARV_DTO_INTEIRO)
  TARV_DTO_PESSOA_VALORES(TARV_DTO_VALOR)
  TARV_DTO_PESSOA_DATAS(TARV_DTO_DATA)
#undef TARV_DTO_TEXTO
#undef TARV_DTO_INTEIRO
#undef TARV_DTO_VALOR
#undef TARV_DTO_DATA
#undef TARV_DTO_PROP

 private:
  QSqlDatabase fConector;
  int fIdpessoa = 0;
#define TARV_DTO_CAMPO_TEXTO(Nome) QString f##Nome;
#define TARV_DTO_CAMPO_INTEIRO(Nome) int f##Nome = 0;
#define TARV_DTO_CAMPO_VALOR(Nome) Currency f##Nome;
#define TARV_DTO_CAMPO_DATA(Nome) QDate f##Nome;
  TARV_DTO_PESSOA_TEXTOS(TARV_DTO_CAMPO_TEXTO)
  TARV_DTO_PESSOA_INTEIROS(TARV_DTO_CAMPO_INTEIRO)
  TARV_DTO_PESSOA_VALORES(TARV_DTO_CAMPO_VALOR)
  TARV_DTO_PESSOA_DATAS(TARV_DTO_CAMPO_DATA)
#undef TARV_DTO_CAMPO_TEXTO
#undef TARV_DTO_CAMPO_INTEIRO
#undef TARV_DTO_CAMPO_VALOR
#undef TARV_DTO_CAMPO_DATA
};
