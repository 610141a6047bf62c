#pragma once
// The workbook the range tests read, made through UNO on a new Calc document: sheet "Daten",
// range A1:E8 (see test_workbook.cpp for its cells).

#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/Reference.hxx>

#include <filesystem>

namespace tessaline::office::testing {

void FillTestWorkbook(const ::com::sun::star::uno::Reference<::com::sun::star::lang::XComponent>& document);
// Stores the document as an .xlsx file.
void SaveAsXlsx(const ::com::sun::star::uno::Reference<::com::sun::star::lang::XComponent>& document,
                const std::filesystem::path& file);

}  // namespace tessaline::office::testing
