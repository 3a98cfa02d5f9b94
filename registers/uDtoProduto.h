#pragma once
// TProdutoDto: the product as the selling and moving screens take it in:
// the columns of "produtos" that those screens use, the chosen stock
// location, the quantity being sold, the stock, the group's kind and
// commission, and the price tiers in ascending order of minimum quantity.
// The stock resolver (stock/uEstoque.h) builds one for every product a
// screen takes in.  TListaProdutosDto holds several (a kit's components).

#include "core/UConstantes.h"
#include "registers/uDtoOpcional.h"
#include "registers/uDtoPreco.h"
#include "registers/uDtoTamanho.h"
#include "core/uListaDto.h"
#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <memory>
#include <optional>

// The plain values of the product, copied at once by Clone.
struct TCamposProduto {
  std::int64_t ID = 0;
  std::int32_t idgrupoProduto = 0, idCnae = 0, codFortes = 0, idOperador = 0, qtdeDiasVenc = 0;
  QString codServico, status, cest, descricao, codBarras, localizacao, cargaBalanca, automatico;
  QString ncm, nome, referencia, un;
  QDate dtCadastro, dtAtualizacao;
  Currency EstoqueMin, pSN;
  QString Manufatura;  // tpManufatura letter
  QString IAT;
  Currency pesoLiquido, pesoBruto;
  QString cstICMS, cstIPI, cstPIS, cstCOFINS;
  Currency PercentRedICMS, PercentICMS, PercentAgrICMSST, PercentRedICMSST, PercentICMSST, PercentIPI, PercentPIS,
      PercentCOFINS;
  QString exIPI, natReceitaPIS, natComtribuicaoEstPIS, natCreditoEstPIS, natReceitaCOFINS, natComtribuicaoEstCOFINS,
      natCreditoEstCOFINS;
  std::int32_t idNatReceitaPIS = 0, idNatReceitaCOFINS = 0;
  QString cstICMSEnt, cstPISEnt, cstCOFINSEnt, cstIPIEnt;
  Currency pRedICMSEnt, pICMSEnt, pAgrICMSSTEnt, pRedICMSSTEnt, pICMSSTEnt, pPISEnt, pCOFINSEnt, pIPIEnt;
  Currency valorCompra, valorAquisicao, ValorCusto;
  Currency pDescontoComp, pImpCompra, pImpVenda, pFrete, pSeguro, pOutrDesp, pCusto, pLucro, valVenda;
  Currency Comissao;  // the group's sale commission %
  bool controleNumSerie = true;
  QString Fracionado;  // the group's fractional mark
  QString Tipo;        // the group's kind letter
  std::int64_t IdEstoque = 0;
  Currency Quantidade;
  Currency PercentIBPTax;
  QString CodigoANP, CODIF;
  QString CodAliquota, CodCFOP;


  // The stock the resolver computed (read only for the screens).
  Currency Estoque() const { return fEstoque; }
  void SetEstoque(Currency v) { fEstoque = v; }

 protected:
  Currency fEstoque;
};

class TProdutoDto : public TCamposProduto {
 public:
  explicit TProdutoDto(QSqlDatabase conector);
  TProdutoDto(const TProdutoDto&) = delete;
  TProdutoDto& operator=(const TProdutoDto&) = delete;

  // Every text empty, every number and date 0, the price list empty;
  // controleNumSerie true.
  void Clear();
  // A new product on the same connection with every field copied and the
  // price tiers copied one by one (each with its rounded Valor).
  std::unique_ptr<TProdutoDto> Clone() const;
  // The tier for the quantity: searching from the last tier down, the first
  // whose QtdeMinima is not above the quantity; null when none applies.  The
  // tier stays the product's.
  TPrecoDto* GetValorVenda(Currency Quantidade) const;
  // The name as printed on sale documents: with the approximate taxes when
  // PercentIBPTax is above 0 and with "CEST" + the code in front when the
  // product has a CEST.
  QString GetNomeEstendido(Currency qtde) const;
  // The product's options, priced for the size when one is given; the
  // caller owns the list.
  std::unique_ptr<TListaOpcionaisDto> GetOpcionais(const TTamanhoDto* tamanho) const;
  // The group kind of Tipo (any letter case); none for an unknown letter.
  std::optional<TTipoGrupo> GetTipoToEnum() const;

  QSqlDatabase Conector() const { return fConector; }

  TListaPrecosDto& ListaPrecos() { return *fListaPrecos; }
  const TListaPrecosDto& ListaPrecos() const { return *fListaPrecos; }

 private:
  QSqlDatabase fConector;
  std::unique_ptr<TListaPrecosDto> fListaPrecos;
};

class TListaProdutosDto : public TListaDto<TProdutoDto> {};
