#pragma once
// TRaizXMLMDFe: one manifest stored in the database (table manifesto and
// its detail rows) made into an MDF-e of layout 3.00, road modal, in the
// single manifest of an MDF-e component, generated and saved as
// <key>-mdfe.xml in this run's private folder of XML files.  The caller
// sets Manifesto, calls Salvar, reads ChaveMDFe and FileName.  Every query
// takes its ids as bound values; nothing in the database changes.  Every
// failure of Salvar is raised as "TRaizXMLMDFe.Salvar" + CR + the reason.

#include "core/uReturnCustom.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <cstdint>

class TVOZaMDFe;

class TRaizXMLMDFe : public QObject {
 public:
  // Without a component the builder makes (and frees) its own, configured
  // for MDF-e from the settings and the company.
  TRaizXMLMDFe(QObject* AOwner, QSqlDatabase aConector, TVOZaMDFe* aVOZaMDFe = nullptr);
  ~TRaizXMLMDFe() override;

  std::int64_t Manifesto() const { return fManifesto; }
  void SetManifesto(std::int64_t id) { fManifesto = id; }
  const QString& FileName() const { return fFileName; }
  // The 44 digits of the first manifest's Id; empty with no manifest.
  QString ChaveMDFe() const;
  TVOZaMDFe& VOZaMDFe() { return *fVOZaMDFe; }

  bool Salvar();
  // The batch's business rules: HasError false when all pass, else the
  // errors in Value, one per line.
  TReturnString Validar();

 private:
  struct Construcao;
  void Construir();

  QSqlDatabase fConector;
  TVOZaMDFe* fVOZaMDFe = nullptr;
  bool fDonoComponente = false;
  std::int64_t fIdServ = 1;
  std::int64_t fManifesto = 0;
  QString fFileName;
};
