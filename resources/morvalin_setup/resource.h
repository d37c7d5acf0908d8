// Resource and control numbers of the setup program.
#pragma once

#define IDD_SETUP 101            // the setup dialog (modeless)
#define IDD_NEWFOLDER 103        // Choose New Folder (modal)
#define IDI_SETUP 104            // small icon of the setup dialog

#define IDC_FOLDER 1006          // edit box: the folder that OK records
#define IDC_NEWFOLDER 1007       // "New Folder..."
#define IDC_BROWSE 1008          // "Browse..."
#define IDC_PREVIEW 1009         // static text: parent folder joined with the typed name
#define IDC_NAME 1010            // edit box: the new folder's name

#define IDC_SETUP_CANCEL 30001   // Cancel of the setup dialog
#define IDC_SETUP_OK 30002       // OK of the setup dialog
