/*
 * Ties the names of the document screens to functions that create them, and gives list screens a
 * helper for column captions. Nothing is built at registration: each function makes a new screen
 * when it is called, passing it a query, a data source or the whole query module, and in many
 * cases the connection. A list names its record form by text, as TlstNaturezaOperacao does with
 * "TfchNaturezaOperacao", so the names used here have to match those texts. The manifest screens
 * are added by a function of their own.
 */
#include "documents/forms/URegistroDocumentos.h"

#include "documents/forms/UCFOP.h"
#include "documents/forms/UNaturezaOperacao.h"
#include "documents/forms/UfchMovimentacaoNFe.h"
#include "documents/forms/UfmdMovimentacaoNFe.h"
#include "documents/forms/uFchNFReferenciada.h"
#include "documents/forms/UfchAIDF.h"
#include "documents/forms/UlstAIDF.h"
#include "documents/forms/UlstManifesto.h"
#include "documents/forms/UlstMovimentacaoNFe.h"
#include "documents/forms/UrptRomaneio.h"
#include "documents/forms/uFrmNotaRetorno.h"
#include "core/UQuery.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/UMDI.h"
#include "shell/forms/UPrincipal.h"

void RegistrarTelasDocumentos(TMDI& mdi, TConsultasDM1* consultas, QSqlDatabase conexao) {
  // The query module is captured as a bare pointer and its members are read only when the screen
  // is created. It therefore has to outlive every registration that uses it.
  mdi.Registrar(QStringLiteral("TlstAIDF"), [consultas, conexao] { return new TlstAIDF(consultas->zqAIDFs, conexao); });
  mdi.Registrar(QStringLiteral("TfchAIDF"), [consultas] { return new TfchAIDF(consultas->dsAIDFs); });
  mdi.Registrar(QStringLiteral("TlstCFOP"), [consultas, conexao] { return new TlstCFOP(consultas->zqCFOPs, conexao); });
  mdi.Registrar(QStringLiteral("TfchCFOP"), [consultas, conexao] { return new TfchCFOP(consultas->dsCFOPs, conexao); });
  mdi.Registrar(QStringLiteral("TlstNaturezaOperacao"),
                [consultas, conexao] { return new TlstNaturezaOperacao(consultas->zqNatOp, conexao); });
  mdi.Registrar(QStringLiteral("TfchNaturezaOperacao"), [consultas] { return new TfchNaturezaOperacao(consultas->dsNatOp); });
  mdi.Registrar(QStringLiteral("TfmdMovimentacaoNFe"),
                [consultas, conexao] { return new TfmdMovimentacaoNFe(consultas, conexao); });
  mdi.Registrar(QStringLiteral("TfchMovimentacaoNFe"),
                [consultas, conexao] { return new TfchMovimentacaoNFe(consultas, conexao); });
  mdi.Registrar(QStringLiteral("TlstMovimentacaoNFe"),
                [consultas, conexao] { return new TlstMovimentacaoNFe(consultas, conexao); });
  // The program-wide registry of dialogs outlives Qt's SQL drivers: it keeps
  // the connection's name, never the connection.
  TfrmPrincipal::RegistrarModal(QStringLiteral("TfrmNotaRetorno"),
                                [consultas, nome = conexao.connectionName()](QWidget* pai) -> QDialog* {
                                  // The connection is looked up by name each time the dialog is
                                  // created. The false argument keeps Qt from opening it here, so
                                  // a closed connection is returned closed.
                                  return new TfrmNotaRetorno(pai, consultas, QSqlDatabase::database(nome, false));
                                });
  mdi.Registrar(QStringLiteral("TrptRomaneio"), [conexao] { return static_cast<QWidget*>(new TrptRomaneio(conexao)); });
  mdi.Registrar(QStringLiteral("TfchNFReferenciada"),
                [consultas, conexao] { return new TfchNFReferenciada(consultas->dsNotasReferenciadas, conexao); });
  RegistrarTelasManifesto(mdi, consultas, conexao);
}

void ColunasDaLista(TQuery* consulta, std::initializer_list<std::pair<const char*, const char*>> rotulos,
                    std::initializer_list<const char*> ocultas) {
  // A list may be built without a query, and there is nothing to label then.
  if (!consulta) return;
  // Field names are plain ASCII, but captions carry accents, as in "Descrição", and are read as
  // UTF-8. A pair such as {"tipo", "Tipo"} changes only the caption; the code still finds the
  // field as tipo.
  for (const auto& [campo, rotulo] : rotulos)
    if (TField* f = consulta->FindField(QString::fromLatin1(campo))) f->DisplayLabel = QString::fromUtf8(rotulo);
  // Hiding a field affects only its display: it stays in the query, and a record form on the same
  // data can still edit it, as the nature form does with obs.
  for (const char* campo : ocultas)
    if (TField* f = consulta->FindField(QString::fromLatin1(campo))) f->Visible = false;
}
