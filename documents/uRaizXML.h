#pragma once
// TRaizXML: one stored fiscal movement (movimentacao with its itens, its
// accounts in contas and its notas_referenciadas) becomes one NF-e or NFC-e
// in the batch of an NF-e component, whose XML is written to a file of a
// folder private to this run.  TConta and TLstContas are the instalments and
// payments of the document, adjusted to add up to its total.
//
// Every failure of Salvar is raised as "TRaizXML.Salvar" + CR + the reason;
// it never answers false.

#include "core/uReturnCustom.h"
#include "voza/base/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TVOZaNFe;
class TConfiguracoes;

class TConta {
 public:
  QString NumeroAutorizacao;
  Currency Valor;
  bool AVista = false;
  QString CNPJAdquirente;
  int TipoPagamento = 0;
  int TipoIntegracao = 0;
  QDate DtVencimento;
  int CodigoBandeira = 0;
};

class TLstContas {
 public:
  Currency TotalNota;
  Currency TotalDesconto;

  TConta& Add();
  int Count() const { return int(fItens.size()); }
  TConta& Items(int i) { return *fItens.at(std::size_t(i)); }

  Currency GetTotalConta() const;
  Currency GetAVistaConta() const;
  Currency GetAPrazoConta() const;
  Currency GetLiquidoNota() const { return TotalNota; }
  Currency GetBrutoNota() const { return TotalNota + TotalDesconto; }
  // Spreads TotalNota - GetTotalConta over the rows in proportion to their
  // values (two decimals, the remainder on the largest row).
  void RatiarContas();

 private:
  std::vector<std::unique_ptr<TConta>> fItens;
};

class TRaizXML : public QObject {
 public:
  using TRelogio = std::function<QDateTime()>;
  using TCodigoNumerico = std::function<std::uint32_t()>;

  // Without a component the builder makes (and frees) its own, configured
  // for NF-e from the settings and the company.
  TRaizXML(QObject* AOwner, QSqlDatabase aConector, TVOZaNFe* aVOZaNFe = nullptr);
  ~TRaizXML() override;

  std::int64_t Movimentacao() const { return FMov; }
  void SetMovimentacao(std::int64_t id) { FMov = id; }
  QString ChaveNfe() const;
  const QString& FileName() const { return fFileName; }
  TVOZaNFe& VOZaNFe() { return *fVOZaNFe; }

  bool Salvar();
  TReturnString Validar();

  // The clock of the interstate sharing year and of the contingency entry
  // default; the source of a new numeric code (8 random digits by default).
  void SetRelogio(TRelogio r) { fRelogio = std::move(r); }
  void SetCodigoNumerico(TCodigoNumerico c) { fCodigoNumerico = std::move(c); }

  // False (keep the stored key's code) only for a 44-character key of the
  // emission month whose code is not zero.
  static bool PrecisaNovoCNF(const QString& Chave, const QDate& DataEmissao);
  // The text as a 64-bit integer; " " + Nome + " inválido" otherwise.
  static std::int64_t ConverterInteiro(const QString& Texto, const QString& Nome);
  // The folder of this run's XML files (0700, made once, exclusively).
  static QString PastaArquivos();
  // The settings an own component of a builder (NF-e or MDF-e) takes
  // alike: nothing saved, the schemas folder, the alert format, the
  // emission form ("InfoGeral"/"tpEmissao" minus 1), schema errors shown,
  // accents removed, and the company's state and environment.
  static void ConfigurarComponenteProprio(TConfiguracoes& c, QSqlDatabase Conector);

 private:
  struct Construcao;
  void Construir(Construcao& c);
  void ConfigurarComponente();
  QDateTime Agora() const { return fRelogio ? fRelogio() : QDateTime::currentDateTime(); }

  bool bDestruirVOZa = false;
  bool bConfigurado = false;
  QString fFileName;
  TVOZaNFe* fVOZaNFe = nullptr;
  std::int64_t FMov = 0;
  QSqlDatabase FConector;
  TRelogio fRelogio;
  TCodigoNumerico fCodigoNumerico;
};
