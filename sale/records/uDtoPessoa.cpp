/*
 * Loads and empties a person record and joins its address into one text. A positive id runs one
 * query and overwrites the fields from its result; zero or less goes through Clear and never
 * reaches the database. Clear walks the field lists declared in the header, while the load names
 * each column by hand. A field added to those lists is therefore emptied without further work, but
 * a load leaves its old value in place until SetIdpessoa gets a line for it.
 */
#include "sale/records/uDtoPessoa.h"

#include "core/UFuncoesBanco.h"
#include "core/UQuery.h"

#include <memory>

// The connection is only stored here; nothing is read until SetIdpessoa receives a positive id.
TPessoaDto::TPessoaDto(QSqlDatabase conector) : fConector(conector) { Clear(); }

void TPessoaDto::Clear() {
  fIdpessoa = 0;
// One macro for each kind of field, because each kind has its own empty value. The header's lists
// apply them to every name, so Bairro expands to fBairro.clear(). They are undefined again at the
// end to stay local to this function.
#define TARV_LIMPAR_TEXTO(Nome) f##Nome.clear();
#define TARV_LIMPAR_INTEIRO(Nome) f##Nome = 0;
#define TARV_LIMPAR_VALOR(Nome) f##Nome = Currency();
#define TARV_LIMPAR_DATA(Nome) f##Nome = QDate();
  TARV_DTO_PESSOA_TEXTOS(TARV_LIMPAR_TEXTO)
  TARV_DTO_PESSOA_INTEIROS(TARV_LIMPAR_INTEIRO)
  TARV_DTO_PESSOA_VALORES(TARV_LIMPAR_VALOR)
  TARV_DTO_PESSOA_DATAS(TARV_LIMPAR_DATA)
#undef TARV_LIMPAR_TEXTO
#undef TARV_LIMPAR_INTEIRO
#undef TARV_LIMPAR_VALOR
#undef TARV_LIMPAR_DATA
}

void TPessoaDto::SetIdpessoa(int Value) {
  if (Value <= 0) {
    Clear();
    return;
  }
  // Left joins keep the person in the result when the city or the route has no matching row; an
  // inner join would make such a person look as if the id did not exist.
  std::unique_ptr<TQuery> q = CriarQuery(fConector,
                                         QStringLiteral("SELECT p.*, c.cidade AS nomeCidade, c.uf AS ufCidade,\n"
                                                        "  r.nome AS nomeRota, r.taxaEntrega AS taxaRota\n"
                                                        "FROM pessoas AS p\n"
                                                        "  LEFT JOIN cidades AS c ON (c.codCidade = p.codCidade)\n"
                                                        "  LEFT JOIN rotas AS r ON (r.idRota = p.idRota)\n"
                                                        "WHERE p.idPessoa = :idPessoa"),
                                         false);
  q->ReadOnly = true;
  q->ParamByName(QStringLiteral("idPessoa")).SetAsInteger(Value);
  q->Open();
  // Decided once after opening, then captured by the four readers below. With no row they return
  // the empty value of their type without touching a column, so the same assignments serve both
  // outcomes and no data of the previously loaded person survives.
  const bool achou = !q->IsEmpty();
  auto texto = [&](const char* c) { return achou ? q->FieldByName(QString::fromLatin1(c)).AsString() : QString(); };
  auto inteiro = [&](const char* c) { return achou ? q->FieldByName(QString::fromLatin1(c)).AsInteger() : 0; };
  auto valor = [&](const char* c) { return achou ? q->FieldByName(QString::fromLatin1(c)).AsCurrency() : Currency(); };
  auto data = [&](const char* c) { return achou ? q->FieldByName(QString::fromLatin1(c)).AsDate() : QDate(); };

  // Taken from the row and not from Value, so an unknown id, say 999, leaves the record with id 0.
  fIdpessoa = inteiro("idPessoa");
  fAdicional = texto("adicional");
  fBairro = texto("bairro");
  fCel = texto("cel");
  fCep = texto("cep");
  // City name, state, route name and route fee come from the joined tables through the query's
  // aliases; renaming an alias there means changing the matching text here.
  fCidade = texto("nomeCidade");
  fCodcidade = texto("codCidade");
  fCodpais = texto("codPais");
  fComissaoservico = valor("comissaoServico");
  fComissaovenda = valor("comissaoVenda");
  fComplemento = texto("complemento");
  fContratodata = data("contratoData");
  fContratonumero = texto("contratoNumero");
  fContratovalor = valor("contratoValor");
  fCoordenadas = texto("coordenadas");
  fCpfcnpj = texto("cpfCnpj");
  fDiavencimento = inteiro("diaVencimento");
  fDtadmissao = data("dtAdmissao");
  fDtnascimento = data("dtNascimento");
  fDtsaida = data("dtSaida");
  fEmail = texto("email");
  fEstadocivil = texto("estadoCivil");
  fIdclassificacao = inteiro("idClassificacao");
  fIdcontador = inteiro("idContador");
  fIdfaixapreco = inteiro("idFaixaPreco");
  fIdrota = inteiro("idRota");
  fIm = texto("im");
  fLimitecredito = valor("limiteCredito");
  fLogradouro = texto("logradouro");
  fMensalista = texto("mensalista");
  fNomefantasia = texto("nomeFantasia");
  fNomemae = texto("nomeMae");
  fNumero = texto("numero");
  fObs = texto("obs");
  fOrdem = inteiro("ordem");
  fPlacaveiculo = texto("placaVeiculo");
  fProfissao = texto("profissao");
  fPrt = valor("pRT");
  fRazaosocial = texto("razaoSocial");
  fRgie = texto("rgIe");
  fRntc = texto("rntc");
  fSalariofixo = valor("salarioFixo");
  fStatus = texto("status");
  fSuframa = texto("suframa");
  fTel = texto("tel");
  fTipo = texto("tipo");
  fTipomensalidade = texto("tipoMensalidade");
  fTpbeneficiario = texto("tpBeneficiario");
  fTpcliente = texto("tpCliente");
  fTpcredenciada = texto("tpCredenciada");
  fTpfinanceira = texto("tpFinanceira");
  fTpfornecedor = texto("tpFornecedor");
  fTpfuncionario = texto("tpFuncionario");
  fTptransportador = texto("tpTransportador");
  fTpvendedor = texto("tpVendedor");
  fUf = texto("ufCidade");
  fUfveiculo = texto("ufVeiculo");
  fTaxarota = valor("taxaRota");
  fNomerota = texto("nomeRota");
  fIdPlanoVenda = inteiro("idPlanoVenda");
  fIdTabelaPreco = inteiro("idTabelaPreco");
}

QString TPessoaDto::GetEndereco() const {
  QString e = fLogradouro;
  // Pointers let the loop visit the members without copying them. The separator goes in front of
  // each part that has text, so a missing number turns "Rua A", "", "Centro" into "Rua A, Centro"
  // with no doubled comma.
  for (const QString* parte : {&fNumero, &fBairro, &fCidade})
    if (!parte->isEmpty()) e += QStringLiteral(", ") + *parte;
  return e;
}
