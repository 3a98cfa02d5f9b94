#pragma once
// VOZaMDFeManifestos: Manifesto, one MDF-e of the MDF-e component (the model
// with its writer and reader, the texts generated, signed or loaded, the
// file name, the writer's alerts and the last checks' messages), and
// TManifestos, the component's ordered batch of them.
//
// XMLOriginal is the current text; XMLAssinado equals it while it carries a
// signature, else is empty.  Signing re-signs infMDFe even when the model
// already holds signature values, then writes the QR-code group
// (infMDFeSupl) outside the signed element.  Validar checks the modal
// (inside infModal) against its own schema and the MDFe element against the
// manifest schema, both files of the schema folder.
#include "dfe/mdfe/VOZaMDFe.h"
#include "dfe/mdfe/pmdfeMDFe.h"
#include "dfe/mdfe/pmdfeMDFeR.h"
#include "dfe/mdfe/pmdfeMDFeW.h"

#include <QtCore/QIODevice>

#include <memory>
#include <vector>

class TManifestos;

class Manifesto {
 public:
  explicit Manifesto(TManifestos& Collection);
  Manifesto(const Manifesto&) = delete;
  Manifesto& operator=(const Manifesto&) = delete;

  TMDFe& MDFe() { return fMDFe; }
  const TMDFe& MDFe() const { return fMDFe; }
  TMDFeW& MDFeW() { return fMDFeW; }
  TMDFeR& MDFeR() { return fMDFeR; }

  QString NomeArq;

  const QString& XMLOriginal() const { return fXMLOriginal; }
  void SetXMLOriginal(const QString& AValue);
  // Signs first when empty.
  QString XMLAssinado();
  const QString& XML() const { return fXMLOriginal; }
  void SetXML(const QString& AValue) { LerXML(AValue); }

  const QString& Alertas() const { return fAlertas; }
  const QString& ErroValidacao() const { return fErroValidacao; }
  const QString& ErroValidacaoCompleto() const { return fErroValidacaoCompleto; }
  const QString& ErroRegrasdeNegocios() const { return fErroRegrasdeNegocios; }

  int cStat() const { return fMDFe.procMDFe.cStat; }
  QString Msg() const { return fMDFe.procMDFe.xMotivo; }
  bool Confirmado() const { return TVOZaMDFe::cStatConfirmado(cStat()); }
  bool Processado() const { return TVOZaMDFe::cStatProcessado(cStat()); }
  bool Cancelado() const { return TVOZaMDFe::cStatCancelado(cStat()); }
  QString NumID() const;

  QString GerarXML();
  void Assinar();
  void Validar();
  bool VerificarAssinatura();
  // The authority's rejection rules checked locally; the failures' texts in
  // ErroRegrasdeNegocios (emptied when all pass).
  bool ValidarRegrasdeNegocios();
  // Fills the model from the INI layout (a file name or the text itself)
  // and generates the XML; an unreadable date raises before generating.
  bool LerArqIni(const QString& AIniString);
  bool LerXML(const QString& AXML);
  bool GravarXML(const QString& NomeArquivo = QString(), const QString& PathArquivo = QString());
  bool GravarStream(QIODevice& AStream);
  QString CalcularNomeArquivoCompleto(QString NomeArquivo = QString(), QString PathArquivo = QString());
  void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem = {},
                   bool EnviaPDF = true, const QStringList& sCC = {}, const QStringList& Anexos = {},
                   const QStringList& sReplyTo = {});
  void Imprimir();
  void ImprimirPDF();

  // The declaration of the current text (when any) and its MDFe element
  // alone, from "<MDFe xmlns" through "</MDFe>".
  QString TextoSoDoMDFe() const;

 private:
  TVOZaMDFe& Componente() const;
  TConfiguracoesMDFe& Configuracoes() const;
  void LerAssinatura();
  bool ChaveConfereComCampos() const;

  TManifestos& fManifestos;
  TMDFe fMDFe;
  TMDFeW fMDFeW;
  TMDFeR fMDFeR;
  QString fXMLOriginal, fXMLAssinado, fAlertas, fErroValidacao, fErroValidacaoCompleto, fErroRegrasdeNegocios;
};

class TManifestos {
 public:
  explicit TManifestos(TVOZaMDFe* AOwner);

  TVOZaMDFe& VOZaMDFe() const { return fVOZaMDFe; }
  TConfiguracoesMDFe& Configuracoes() const { return fVOZaMDFe.Configuracoes(); }

  Manifesto& Add();
  Manifesto& Insert(int Index);
  Manifesto& Items(int Index);
  Manifesto& operator[](int Index) { return Items(Index); }
  int Count() const { return int(fItens.size()); }
  void Clear() { fItens.clear(); }
  QString GetNamePath() const { return QStringLiteral("Manifesto"); }

  void GerarMDFe();
  void Assinar();
  void Validar();
  bool VerificarAssinatura(QString& Erros);
  // Each failing manifest's ErroRegrasdeNegocios + CR LF; true when all pass.
  bool ValidarRegrasdeNegocios(QString& Erros);
  // Adds one manifest read from the INI layout.
  bool LoadFromIni(const QString& AIniString);
  bool LoadFromFile(const QString& CaminhoArquivo, bool AGerarMDFe = false);
  bool LoadFromStream(QIODevice& AStream, bool AGerarMDFe = false);
  bool LoadFromString(const QString& AXMLString, bool AGerarMDFe = false);
  bool GravarXML(const QString& APathNomeArquivo = QString());
  void Imprimir();
  void ImprimirPDF();

 private:
  TVOZaMDFeDAMDFeClass& VerificarDAMDFE() const;
  TVOZaMDFe& fVOZaMDFe;
  std::vector<std::unique_ptr<Manifesto>> fItens;
};
