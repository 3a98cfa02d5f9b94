#pragma once
// VOZaMDFeConfiguracoes: TConfiguracoesMDFe, the document configuration of
// the MDF-e component: INI section "MDFe", endpoint resource
// "VOZaMDFeServicos", general settings with the layout version and the
// QR-code group choice (TGeralConfMDFe), file settings with the MDF-e and
// event folders and the municipality files (TArquivosConfMDFe).  The extra
// keys live in the "MDFe" section after those of the common parts.

#include "dfe/VOZaDFeConfiguracoes.h"
#include "dfe/mdfe/pmdfeConversaoMDFe.h"

class TGeralConfMDFe : public TGeralConf {
 public:
  using TGeralConf::TGeralConf;
  void Assign(const TGeralConf& Source) override;  // the extras only from another MDF-e configuration
  void GravarIni(TArquivoIni& AIni) const override;
  void LerIni(const TArquivoIni& AIni) override;

  TVersaoMDFe VersaoDF = ve300;
  // Stored, copied and saved; the QR-code group is always produced.
  TForcarGeracaoTag GerarInfMDFeSupl = fgtSempre;
};

class TArquivosConfMDFe : public TArquivosConf {
 public:
  using TArquivosConf::TArquivosConf;
  void Assign(const TArquivosConf& Source) override;
  void GravarIni(TArquivoIni& AIni) const override;
  void LerIni(const TArquivoIni& AIni) override;
  // PathMDFe (or PathSalvar), then the configured levels; model and literal "MDFe".
  QString GetPathMDFe(const QDateTime& Data = QDateTime(), const QString& CNPJ = QString());
  // PathEvento (or PathSalvar), literal "Evento", then the event's short name
  // when AdicionarLiteral is on.
  QString GetPathEvento(TpcnTpEvento tipoEvento, const QString& CNPJ = QString(), const QDateTime& Data = QDateTime());

  bool EmissaoPathMDFe = false;
  bool SalvarApenasMDFeProcessados = false;
  bool NormatizarMunicipios = false;
  QString PathMDFe;
  QString PathEvento;
  QString PathArquivoMunicipios;
};

class TConfiguracoesMDFe : public TConfiguracoes {
 public:
  explicit TConfiguracoesMDFe(TVOZaDFe* AOwner = nullptr);
  TGeralConfMDFe& Geral() { return static_cast<TGeralConfMDFe&>(TConfiguracoes::Geral()); }
  const TGeralConfMDFe& Geral() const { return static_cast<const TGeralConfMDFe&>(TConfiguracoes::Geral()); }
  TArquivosConfMDFe& Arquivos() { return static_cast<TArquivosConfMDFe&>(TConfiguracoes::Arquivos()); }
  const TArquivosConfMDFe& Arquivos() const {
    return static_cast<const TArquivosConfMDFe&>(TConfiguracoes::Arquivos());
  }

 protected:
  std::unique_ptr<TGeralConf> CreateGeralConf() override;
  std::unique_ptr<TArquivosConf> CreateArquivosConf() override;
};
