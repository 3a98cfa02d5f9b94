#pragma once
// VOZaNFeNotasFiscais: NotaFiscal, one NF-e or NFC-e of the NF-e component
// (the model with its writer and reader, the texts generated, signed or
// loaded, the file name, the writer's alerts and the last checks'
// messages), and TNotasFiscais, the component's ordered batch of them.
//
// Every setting is read from the component's configuration when used.
// XMLOriginal is the current text, always with a UTF-8 declaration;
// XMLAssinado equals it while it carries a signature, else is empty.
// Signing always checks that the certificate belongs to the emitter (first
// eight digits of a CNPJ, all of a CPF), also with an AntesDeAssinar
// handler; a text signed by the handler, or loaded, counts as signed only
// when its signature verifies.
#include "dfe/nfe/VOZaNFe.h"
#include "dfe/nfe/pcnNFe.h"
#include "dfe/nfe/pcnNFeR.h"
#include "dfe/nfe/pcnNFeW.h"

#include <QtCore/QDateTime>
#include <QtCore/QIODevice>

#include <functional>
#include <memory>
#include <vector>

class TNotasFiscais;

class NotaFiscal {
 public:
  explicit NotaFiscal(TNotasFiscais& Collection);
  NotaFiscal(const NotaFiscal&) = delete;
  NotaFiscal& operator=(const NotaFiscal&) = delete;

  TNFe& NFe() { return fNFe; }
  const TNFe& NFe() const { return fNFe; }
  TNFeW& NFeW() { return fNFeW; }
  TNFeR& NFeR() { return fNFeR; }

  QString NomeArq;
  // Its last send got no readable answer: the authority may hold it.  Its
  // signed text and key are kept as they are (a new send does not sign it
  // again) and its situation is asked by key before it is sent again.
  bool EnvioSemResposta = false;

  const QString& XMLOriginal() const { return fXMLOriginal; }
  void SetXMLOriginal(const QString& AValue);
  // The authorised document (nfeProc) built around the signed text this
  // document holds: its NFe element, byte for byte the signed one, is not
  // verified again; any other text goes through SetXMLOriginal.
  void SetXMLProcessado(const QString& AValue);
  // Signs first when empty.
  QString XMLAssinado();
  void SetXMLAssinado(const QString& AValue) { fXMLAssinado = AValue; }
  const QString& XML() const { return fXMLOriginal; }
  void SetXML(const QString& AValue) { LerXML(AValue); }

  const QString& Alertas() const { return fAlertas; }
  const QString& ErroValidacao() const { return fErroValidacao; }
  const QString& ErroValidacaoCompleto() const { return fErroValidacaoCompleto; }
  const QString& ErroRegrasdeNegocios() const { return fErroRegrasdeNegocios; }

  int cStat() const { return fNFe.procNFe.cStat; }
  QString Msg() const { return fNFe.procNFe.xMotivo; }
  bool Confirmada() const { return TVOZaNFe::CstatConfirmada(cStat()); }
  bool Processada() const { return TVOZaNFe::CstatProcessado(cStat()); }
  bool Cancelada() const { return TVOZaNFe::CstatCancelada(cStat()); }
  QString NumID() const;

  QString GerarXML();
  // Generates the XML and, from the same pass, the TXT layout of the
  // document's version; the TXT text is the result.
  QString GerarTXT();
  void Assinar();
  void Validar();
  bool VerificarAssinatura();
  // The authority's rejection rules checked locally; false with
  // ErroRegrasdeNegocios when one fires.
  bool ValidarRegrasdeNegocios();
  bool LerXML(const QString& AXML);
  // The INI form (the text, or the name of a file holding it) read into the
  // model, then the XML generated; every failure is raised, and what was read
  // before it stays in the model.
  bool LerArqIni(const QString& AIniString);
  // The model in the INI form; raises when infNFe.ID holds no valid key.
  QString GerarNFeIni() const;
  bool GravarXML(const QString& NomeArquivo = QString(), const QString& PathArquivo = QString());
  // The TXT text in the file of the XML name with the extension ".txt"
  // (by default the key followed by "-nfe.txt"), without XML declaration;
  // false, without a file, when a field held the separator (see Alertas).
  bool GravarTXT(const QString& NomeArquivo = QString(), const QString& PathArquivo = QString());
  bool GravarStream(QIODevice& AStream);
  QString CalcularNomeArquivoCompleto(QString NomeArquivo = QString(), QString PathArquivo = QString());
  void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem = {},
                   bool EnviaPDF = true, const QStringList& sCC = {}, const QStringList& Anexos = {},
                   const QStringList& sReplyTo = {});
  void Imprimir();
  void ImprimirPDF();

 private:
  TVOZaNFe& Componente() const;
  void Gerar(bool ComTXT);
  TConfiguracoesNFe& Configuracoes() const;
  QString TextoSoDaNFe() const;
  void ConferirCertificadoDoEmitente();
  void LerAssinatura();
  void ChecarDANFE() const;
  bool ConferirChaveComCampos() const;

  TNotasFiscais& fNotas;
  TNFe fNFe;
  TNFeW fNFeW;
  TNFeR fNFeR;
  QString fXMLOriginal, fXMLAssinado, fAlertas, fErroValidacao, fErroValidacaoCompleto, fErroRegrasdeNegocios;
};

class TNotasFiscais {
 public:
  explicit TNotasFiscais(TVOZaNFe* AOwner);

  TVOZaNFe& VOZaNFe() const { return fVOZaNFe; }
  TConfiguracoesNFe& Configuracoes() const { return fVOZaNFe.Configuracoes(); }

  NotaFiscal& Add();
  NotaFiscal& Insert(int Index);
  NotaFiscal& Items(int Index);
  NotaFiscal& operator[](int Index) { return Items(Index); }
  int Count() const { return int(fItens.size()); }
  void Clear() { fItens.clear(); }
  void Delete(int Index);
  QString GetNamePath() const { return QStringLiteral("NotaFiscal"); }

  void GerarNFe();
  void Assinar();
  void Validar();
  bool VerificarAssinatura(QString& Erros);
  bool ValidarRegrasdeNegocios(QString& Erros);
  bool LoadFromFile(const QString& CaminhoArquivo, bool AGerarNFe = false);
  bool LoadFromStream(QIODevice& AStream, bool AGerarNFe = false);
  bool LoadFromString(const QString& AXMLString, bool AGerarNFe = false);
  // A new note read from the INI form (it stays in the batch when the reading fails).
  bool LoadFromIni(const QString& AIniString);
  // The INI form of the first note; empty for an empty batch.
  QString GerarIni() const;
  bool GravarXML(const QString& APathNomeArquivo = QString());
  // One file, "NOTA FISCAL|" + the count, then the TXT text of every note
  // (by default "NFe.TXT" in PathSalvar); false, without a file, for an
  // empty batch or when a note's TXT was refused.
  bool GravarTXT(const QString& APathNomeArquivo = QString());
  void Imprimir();
  void ImprimirCancelado();
  void ImprimirResumido();
  void ImprimirPDF();
  void ImprimirResumidoPDF();

  // The clock of the rejection rules (the workstation's when empty).
  std::function<QDateTime()> Relogio;
  QDateTime Agora() const { return Relogio ? Relogio() : QDateTime::currentDateTime(); }

 private:
  TVOZaNFeDANFE& VerificarDANFE() const;
  TVOZaNFe& fVOZaNFe;
  std::vector<std::unique_ptr<NotaFiscal>> fItens;
};
