#pragma once
// TVOZaIBPTax: the IBPT approximate-tax table.  Reads the table's CSV (a
// file, a stream, lines, or a download over HTTPS), searches it, exports it
// in five formats, and asks the IBPT web API about one product or service.
//
// The API token and the company's CNPJ are secrets: they never appear in a
// message (TextosSigilosos) and travel over HTTPS only.

#include "voza/base/Currency.h"
#include "voza/base/Exception.h"
#include "voza/base/VOZaHTTP.h"

#include <QtCore/QDateTime>
#include <QtCore/QIODevice>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

TARV_DECLARE_EXCEPTION(EVOZaIBPTax, Exception)
// The nil list of AbrirTabela: a filing error.
TARV_DECLARE_EXCEPTION(EVOZaIBPTaxArquivo, Exception)

enum class TVOZaIBPTaxTabela { tabNCM = 0, tabNBS = 1, tabLST = 2 };
enum class TVOZaIBPTaxExporta { exTXT = 0, exCSV = 1, exDSV = 2, exXML = 3, exHTML = 4 };

// One row of the table.
struct TVOZaIBPTaxRegistro {
  QString NCM;
  QString Excecao;
  TVOZaIBPTaxTabela Tabela = TVOZaIBPTaxTabela::tabNCM;
  QString Descricao;
  double FederalNacional = 0;
  double FederalImportado = 0;
  double Estadual = 0;
  double Municipal = 0;
};

class TVOZaIBPTaxRegistros {
 public:
  TVOZaIBPTaxRegistro& New() { return *fItens.emplace_back(std::make_unique<TVOZaIBPTaxRegistro>()); }
  int Count() const { return int(fItens.size()); }
  const TVOZaIBPTaxRegistro& Items(int i) const { return *fItens.at(std::size_t(i)); }
  void Clear() { fItens.clear(); }
  bool Vazia() const { return fItens.empty(); }

 private:
  std::vector<std::unique_ptr<TVOZaIBPTaxRegistro>> fItens;
};

// What the answers for a product and a service share.
struct TVOZaIBPTaxRespostaDTO {
  QString Codigo, UF, Descricao;
  double Nacional = 0, Estadual = 0, Municipal = 0, Importado = 0;
  QDateTime VigenciaInicio, VigenciaFim;
  QString Chave, Versao, Fonte;
  double Valor = 0;
  Currency ValorTributoNacional, ValorTributoEstadual, ValorTributoMunicipal, ValorTributoImportado;
  QString JSON;  // the answer as it came
};

struct TVOZaIBPTaxProdutoDTO : TVOZaIBPTaxRespostaDTO {
  int EX = 0;
};

struct TVOZaIBPTaxServicoDTO : TVOZaIBPTaxRespostaDTO {
  QString Tipo;
};

class TVOZaIBPTax : public TVOZaHTTP {
 public:
  explicit TVOZaIBPTax(QObject* owner = nullptr);

  QStringList& Arquivo() { return fArquivo; }
  const TVOZaIBPTaxRegistros& Itens() const { return fItens; }
  const QDateTime& VigenciaInicio() const { return fVigenciaInicio; }
  const QDateTime& VigenciaFim() const { return fVigenciaFim; }
  const QString& ChaveArquivo() const { return fChaveArquivo; }
  const QString& VersaoArquivo() const { return fVersaoArquivo; }
  QString Fonte;
  QString URLDownload;
  QString Token;
  QString CNPJEmpresa;
  // The IBPT web API's base address (HTTPS).
  QString URLAPI = QStringLiteral("https://apidoni.ibpt.org.br");
  // Called for every row that cannot be read (the line, the error).
  std::function<void(const QString& linha, const QString& erro)> OnErroImportacao;

  // A non-blank name reads that file; a blank one downloads from
  // URLDownload unless lines are already held.  True when rows were read.
  bool AbrirTabela(const QString& arquivo);
  bool AbrirTabela(QIODevice& conteudo);
  // A nil list raises EVOZaIBPTaxArquivo.
  bool AbrirTabela(const QStringList* conteudo);
  bool DownloadTabela();

  // The first row of that code (partly or wholly), exception and table; null when none.
  const TVOZaIBPTaxRegistro* Procurar(const QString& codigo, const QString& ex, TVOZaIBPTaxTabela tabela,
                                      bool buscaParcial = false) const;
  bool Procurar(const QString& codigo, QString& ex, QString& descricao, int& tabela, double& aliqFedNac,
                double& aliqFedImp, double& aliqEstadual, double& aliqMunicipal, bool buscaParcial = false) const;

  void Exportar(const QString& arquivo, TVOZaIBPTaxExporta tipo) const;
  void Exportar(const QString& arquivo, const QString& delimitador, bool quoted) const;

  TVOZaIBPTaxProdutoDTO API_ConsultarProduto(const QString& ncm, const QString& uf, int excecao,
                                              const QString& codigoProprio, const QString& descricaoProduto,
                                              const QString& unidadeMedida, double valorUnitario, const QString& gtin);
  TVOZaIBPTaxServicoDTO API_ConsultarServico(const QString& nbsLc116, const QString& uf,
                                              const QString& descricaoServico, const QString& unidadeMedida,
                                              double valorUnitario);

  // The name=value lines of a flat JSON answer.
  static QStringList RespostaEmLinhas(const QString& json);

 protected:
  QStringList TextosSigilosos() const override;

 private:
  int LerTabela();
  void ExigirTabela() const;
  void ValidarAPI(const QString& codigo, const QString& faltaCodigo, const QString& uf) const;
  QString ConsultarAPI(const QString& caminho, const QStringList& parametros);
  QString TextoDelimitado(const QString& delimitador, bool quoted) const;

  QStringList fArquivo;
  TVOZaIBPTaxRegistros fItens;
  QDateTime fVigenciaInicio, fVigenciaFim;
  QString fChaveArquivo, fVersaoArquivo;
};
